/*
 * Gates app events on an initialisation that completes through the main work queue; events logged
 * before then, app_activated included, are dropped.
 */
#include "platform/sdk/LocalSocial.h"

#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/WorkQueue.h"
#include "platform/sdk/EventLog.h"

void LocalSocial::Init(std::function<void()> initialized, std::function<void(bool)>) {
  if (appId.empty()) Log::Debug("Social: no app id set; app events are still kept in the local event log.");
  WorkQueue::Main().Post([self = Ref<LocalSocial>(this), initialized = std::move(initialized)] {
    if (!self) return;
    // Set before the callback, so that the callback can already log events.
    self->initialized_ = true;
    if (initialized) initialized();
  });
}

void LocalSocial::ActivateApp() { LogAppEvent("app_activated", {}); }

void LocalSocial::LogAppEvent(const std::string& name, const EventParameters& parameters) {
  if (initialized_ && log) log->Write(kService, name, parameters);
}
