/*
 * Feeds stored settings to the rating plugin and decides when its dialog may appear. Init must run
 * before Show, as it loads the level threshold and starts the plugin; RefreshValues picks up a
 * changed threshold afterwards.
 */
#include "services/RateboxManager.h"

#include "persistence/DataModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/sdk/RatingPromptSdk.h"

RateboxManager* RateboxManager::instance = nullptr;

RateboxManager::~RateboxManager() {
  if (instance == this) instance = nullptr;
}

void RateboxManager::Awake() {
  if (instance) {
    Destroy(gameObject());
    return;
  }
  instance = this;
  DontDestroyOnLoad(gameObject());
}

void RateboxManager::Init() {
  ayarlar = GetComponent<RatingPromptSettings>();
  // Stored values replace the defaults given in the class.
  RateboxAppearLevel = TavoSDK::DataModel::RateboxAppearLevel();
  RateboxLaterHourCount = TavoSDK::DataModel::RateboxLaterHourCount();
  if (!ayarlar) {
    Log::Warning("Rating prompt: the manager's object has no plugin settings; they are added with their defaults.");
    // Adding the component here guarantees that the write below has an object to act on.
    ayarlar = gameObject()->AddComponent<RatingPromptSettings>();
  }
  // Has to precede sdk->Init, which receives these settings.
  ayarlar->postponeCooldownHours = RateboxLaterHourCount;
  RatingPromptSdk* sdk = RatingPromptSdk::Current();
  if (!sdk) {
    Log::Warning("Rating prompt: this build has no rating plugin; the dialog will never show.");
    return;
  }
  sdk->Init(*ayarlar);
}

void RateboxManager::Show() {
  RatingPromptSdk* sdk = RatingPromptSdk::Current();
  if (!sdk || sdk->IsRated() || sdk->IsRejected()) return;
  // The stored level is one below the number compared: with a threshold of 5, a stored 3 stays
  // silent and a stored 4 shows the dialog.
  if (TavoSDK::DataModel::CurrentLevel() + 1 >= RateboxAppearLevel) sdk->Show();
}

// The hour count is not read again; the plugin keeps the one it got in Init.
void RateboxManager::RefreshValues() { RateboxAppearLevel = TavoSDK::DataModel::RateboxAppearLevel(); }
