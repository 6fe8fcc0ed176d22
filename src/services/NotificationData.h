#pragma once
// One reminder: the notification's title line and its text.
#include <string>

struct NotificationData {
  std::string title;
  std::string message;
};
