#pragma once
// What the layout capture reads of a chaser: the tuning asset assigned to it. The chaser
// component implements this.
#include <memory>

class AgentObjectData;

class CapturableAgent {
 public:
  virtual ~CapturableAgent() = default;
  virtual const std::shared_ptr<const AgentObjectData>& GetObjectData() const = 0;
};
