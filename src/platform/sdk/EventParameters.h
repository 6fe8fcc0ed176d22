#pragma once
// The parameters of one analytics event, in the order they are given: names with an integer or
// a text value.
#include <string>
#include <utility>
#include <variant>
#include <vector>

using EventValue = std::variant<int, std::string>;
using EventParameters = std::vector<std::pair<std::string, EventValue>>;
