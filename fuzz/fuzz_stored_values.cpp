// Stored text under a key, decoded by every typed read the game makes: ints, floats, bools,
// dates, the "|"-joined arrays and rows, and the Base64 int arrays of the progress record. A
// value that decodes must survive being saved and read again unchanged.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "FuzzFile.h"
#include "persistence/ArrayPrefs.h"
#include "persistence/DataModel.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

using TavoSDK::DataModel;
using TavoSDK::DateTime;

namespace {
const std::string kKey = "fuzzed";

void Check(bool ok) {
  if (!ok) std::abort();
}

// The typed read of the stored text, then the same value saved and read back.
template <class T>
void RoundTrip(const std::string& text, T fallback, bool (*same)(const T&, const T&)) {
  PlayerPrefs::SetString(kKey, text);
  DataModel::defaults.clear();
  const T read = DataModel::GetData<T>(kKey, fallback);
  DataModel::defaults.clear();
  PlayerPrefs::DeleteKey(kKey);
  if constexpr (std::is_same_v<T, int>) {
    DataModel::Save(kKey, read, false, false);
  } else {
    DataModel::Save(kKey, read, false);
  }
  DataModel::defaults.clear();
  Check(same(read, DataModel::GetData<T>(kKey, fallback)));
}

template <class P>
bool SameArray(const P& a, const P& b) {
  return (a == nullptr) == (b == nullptr) && (!a || *a == *b);
}
template <class T>
bool SameValue(const T& a, const T& b) {
  return a == b;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Millions of refusals would spend the fuzzer's time printing them.
  Log::SetMuted(true);
  return PlayerPrefs::Open((FuzzFile::Folder() / "prefs.db").string()) ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  PlayerPrefs::SetString(kKey, text);
  const std::vector<int> ints = ArrayPrefs::GetIntArray(kKey);
  ArrayPrefs::SetIntArray(kKey, ints);
  Check(ArrayPrefs::GetIntArray(kKey) == ints);

  RoundTrip<int>(text, 7, SameValue<int>);
  RoundTrip<bool>(text, true, SameValue<bool>);
  RoundTrip<std::string>(text, "", SameValue<std::string>);
  RoundTrip<DataModel::IntArray>(text, std::make_shared<DataModel::IntArray::element_type>(), SameArray<DataModel::IntArray>);
  RoundTrip<DataModel::BoolArray>(text, std::make_shared<DataModel::BoolArray::element_type>(), SameArray<DataModel::BoolArray>);
  RoundTrip<DataModel::StringArray>(text, std::make_shared<DataModel::StringArray::element_type>(), SameArray<DataModel::StringArray>);
  RoundTrip<DataModel::IntArrays>(text, std::make_shared<DataModel::IntArrays::element_type>(), SameArray<DataModel::IntArrays>);
  RoundTrip<DateTime>(text, DateTime::MinValue(), SameValue<DateTime>);
  // Floats are written in a shorter form than they may be read in; reading them must only never
  // fail.
  PlayerPrefs::SetString(kKey, text);
  DataModel::defaults.clear();
  (void)DataModel::GetData<float>(kKey, 0.5f);
  DataModel::defaults.clear();
  (void)DataModel::GetData<DataModel::FloatArray>(kKey, std::make_shared<std::vector<float>>());
  DataModel::defaults.clear();
  (void)PlayerPrefs::GetInt(kKey, 0);
  (void)PlayerPrefs::GetFloat(kKey, 0.0f);
  PlayerPrefs::DeleteKey(kKey);
  return 0;
}
