/*
 * Keeps a schedule of timed notifications and shows each one when its due time comes.
 * SendNotification adds an entry to scheduled_, which Store writes out, and to pending_, which
 * ShowDue empties from the front. Initialize either cancels everything or reloads the stored list,
 * then starts the worker that calls ShowDue at each poll. The main thread and the worker share the
 * lists, the bus and the shown ids under mutex_.
 */
#include "platform/sdk/DesktopNotifications.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Threads.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/DbusNotifications.h"

namespace {
bool EarlierDue(const DesktopNotifications::Scheduled& a, const DesktopNotifications::Scheduled& b) { return a.due < b.due; }

// A text field of a stored entry; "" when missing or of another type.
std::string Field(const nlohmann::json& entry, const char* key) {
  auto it = entry.find(key);
  return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

DesktopNotifications::DesktopNotifications() = default;

DesktopNotifications::~DesktopNotifications() {
  // The worker uses this object's members, and destroying a std::thread that is still joinable
  // ends the program, so it is joined first.
  StopWorker();
  Uninstall(this);
}

void DesktopNotifications::Awake() { Install(this); }

double DesktopNotifications::Now() const { return (clock ? *clock : CalendarClock::Get()).Now(); }

void DesktopNotifications::Initialize(bool cancelPending) {
  // A repeated Initialize must end the earlier worker before StartWorker assigns worker_ again,
  // since assigning over a running thread terminates the program.
  StopWorker();
  {
    std::lock_guard lock(mutex_);
    pending_.clear();
    scheduled_.clear();
    if (cancelPending) {
      for (uint32_t id : shown_) {
        if (bus_) bus_->Close(id);
      }
      shown_.clear();
    }
  }
  if (cancelPending) {
    if (PlayerPrefs::HasKey(kStoreKey)) {
      PlayerPrefs::DeleteKey(kStoreKey);
      // scheduled_ is empty here, so Store writes no new list and only saves, which commits the
      // deletion of the key.
      Store();
    }
  } else {
    Load();
  }
  if (pollSeconds > 0.0) StartWorker();
}

void DesktopNotifications::Load() {
  const std::string text = PlayerPrefs::GetString(kStoreKey, "");
  if (text.empty()) return;
  // With exceptions off, broken text parses to a discarded value, which is no array either, so
  // both cases end in the branch below.
  const nlohmann::json stored = nlohmann::json::parse(text, nullptr, false);
  if (!stored.is_array()) {
    Log::Error(std::string("Local notifications: the store's \"") + kStoreKey + "\" is not a JSON array; nothing is scheduled.");
    return;
  }
  const double now = Now();
  int missed = 0, bad = 0;
  std::lock_guard lock(mutex_);
  for (const nlohmann::json& entry : stored) {
    if (!entry.is_object() || !entry.contains("due") || !entry["due"].is_number() || !entry.contains("title") || !entry["title"].is_string()) {
      ++bad;
      continue;
    }
    const Scheduled n{Field(entry, "title"), Field(entry, "text"), entry["due"].get<double>(), Field(entry, "smallIcon"), Field(entry, "largeIcon"), Field(entry, "customData")};
    // Past entries stay in scheduled_ too and are written again by the next Store, but are not
    // shown. With now at 1000, an entry due at 900 counts as missed, while one due at exactly 1000
    // goes to pending_.
    scheduled_.push_back(n);
    if (n.due < now) {
      ++missed;
    } else {
      pending_.push_back(n);
    }
  }
  std::sort(pending_.begin(), pending_.end(), EarlierDue);
  if (bad > 0) Log::Error(std::string("Local notifications: ") + std::to_string(bad) + " entries of the store's \"" + kStoreKey + "\" have no title or due time; they are dropped.");
  if (missed > 0) Log::Info("Local notifications: " + std::to_string(missed) + " fell due while the game was not running.");
}

void DesktopNotifications::Store() {
  nlohmann::json list = nlohmann::json::array();
  {
    std::lock_guard lock(mutex_);
    for (const Scheduled& n : scheduled_) {
      list.push_back({{"title", n.title}, {"text", n.text}, {"due", n.due}, {"smallIcon", n.smallIcon}, {"largeIcon", n.largeIcon}, {"customData", n.customData}});
    }
  }
  // Text that is not UTF-8 is stored with its bad bytes replaced, never refused.
  if (!list.empty()) PlayerPrefs::SetString(kStoreKey, list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  if (!PlayerPrefs::Save()) Log::Warning("Local notifications: the schedule is not saved yet; the store cannot be written right now and the game tries again.");
}

void DesktopNotifications::SendNotification(const std::string& title, const std::string& text, double delaySeconds, const std::string& smallIcon,
                                            const std::string& largeIcon, const std::string& customData) {
  // The finite test also turns away NaN, which passes the < 0 check and would break the ordering
  // of pending_.
  if (!std::isfinite(delaySeconds) || delaySeconds < 0.0) {
    Log::Error("Local notifications: \"" + title + "\" asks for a delay of " + std::to_string(delaySeconds) + " s; a delay is a number of seconds >= 0. Not scheduled.");
    return;
  }
  const Scheduled n{title, text, Now() + delaySeconds, smallIcon, largeIcon, customData};
  {
    std::lock_guard lock(mutex_);
    scheduled_.push_back(n);
    // upper_bound keeps pending_ sorted, as ShowDue relies on, and puts equal times in the order
    // they were sent: 200 added to 100, 200, 300 lands just before 300.
    pending_.insert(std::upper_bound(pending_.begin(), pending_.end(), n, EarlierDue), n);
  }
  Store();
}

std::vector<DesktopNotifications::Scheduled> DesktopNotifications::Pending() const {
  std::lock_guard lock(mutex_);
  return pending_;
}

int DesktopNotifications::ShowDue() {
  std::lock_guard lock(mutex_);
  const double now = Now();
  int shown = 0;
  while (!pending_.empty() && pending_.front().due <= now) {
    Show(pending_.front());
    // The entry goes whether it reached the desktop, went to the log or was turned away as bad
    // text, so it is not tried again and still counts in the result.
    pending_.erase(pending_.begin());
    ++shown;
  }
  return shown;
}

// Runs with mutex_ held by ShowDue, because it changes bus_, shown_ and noDesktop_.
void DesktopNotifications::Show(const Scheduled& n) {
  if (!DbusNotifications::Utf8(n.title) || !DbusNotifications::Utf8(n.text) || !DbusNotifications::Utf8(n.smallIcon)) {
    Log::Warning("Notification that is not UTF-8 text, which no desktop shows: " + n.title + " " + n.text);
    return;
  }
  // The connection is made at the first notice that needs it. Once noDesktop_ holds a reason, no
  // further attempt is made and later notices go straight to the log.
  if (!bus_ && noDesktop_.empty()) bus_ = DbusNotifications::Connect(noDesktop_);
  if (bus_) {
    std::string why;
    if (std::optional<uint32_t> id = bus_->Notify(n.title, n.text, n.smallIcon, why)) {
      shown_.push_back(*id);
      return;
    }
    // A bus without a notification server stays without one for this run.
    noDesktop_ = why;
    bus_.reset();
  }
  Log::Info("Notification (the desktop shows none: " + noDesktop_ + "): " + n.title + " " + n.text);
}

void DesktopNotifications::StartWorker() {
  if constexpr (!Threads::kAvailable) {
    // Nothing runs while a page is closed or hidden, so a reminder could never fall due.
    static bool told = false;
    if (!told) Log::Info("Reminders cannot be scheduled here (nothing runs while the page is closed): none will be shown.");
    told = true;
    return;
  }
  stop_ = false;
  worker_ = std::thread([this] {
    std::unique_lock lock(mutex_);
    const auto period = std::chrono::duration<double>(pollSeconds);
    while (!stop_) {
      wake_.wait_for(lock, period, [this] { return stop_; });
      if (stop_) break;
      // ShowDue locks mutex_ itself and the mutex is not recursive, so holding it across the call
      // would deadlock.
      lock.unlock();
      ShowDue();
      lock.lock();
    }
  });
}

void DesktopNotifications::StopWorker() {
  if (!worker_.joinable()) return;
  {
    // Setting stop_ under the lock keeps the worker from missing the wake-up between testing stop_
    // and going to sleep. The lock is released before join because the worker needs it to leave
    // its loop.
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  worker_.join();
}
