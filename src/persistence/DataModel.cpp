/*
 * Keeps typed values under text keys in PlayerPrefs, with a second copy of some of them in the
 * `defaults` map. A read takes the caller's default when the key is not stored, then the held
 * copy, and decodes the stored value only when nothing is held. A save writes the store, usually
 * replaces the held copy, and then saves PlayerPrefs. SaveAtIndex works on held arrays only, so
 * the array must have been saved, or read while its key was missing, earlier in the same run. The
 * named properties at the end are thin calls to GetData and Save.
 */
#include "persistence/DataModel.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "framework/Helper.h"
#include "platform/core/FloatText.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace TavoSDK {

// Holds the first default asked for while a key was missing, replaced by each later save with
// isDefault false. Values decoded from the store are not added, so a key stored by an earlier run
// is decoded again on every read until it is saved.
std::map<std::string, DataModel::Value> DataModel::defaults;

namespace {

std::string EncodeElement(int v) { return std::to_string(v); }
std::string EncodeElement(bool v) { return v ? "1" : "0"; }
// Written without escaping, so a text element must not contain a comma: "a,b" would come back as
// two elements.
std::string EncodeElement(const std::string& v) { return v; }
std::string EncodeElement(float v) {
  char buf[32];
  auto [end, ec] = FloatText::Format(buf, buf + sizeof buf, v);
  return std::string(buf, end);
}

template <class E>
std::optional<E> DecodeElement(std::string_view piece) {
  if constexpr (std::is_same_v<E, int>) {
    return Helper::ToInt(piece);
  } else if constexpr (std::is_same_v<E, bool>) {
    // Bools go through int, matching the 1 or 0 that EncodeElement writes.
    auto asInt = Helper::ToInt(piece);
    if (!asInt) return std::nullopt;
    return Helper::ToBool(*asInt);
  } else if constexpr (std::is_same_v<E, float>) {
    float v = 0.0f;
    auto [end, ec] = FloatText::Parse(piece.data(), piece.data() + piece.size(), v);
    // The whole piece must be consumed, so "1.5x" is refused instead of being read as 1.5.
    if (ec != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
    return v;
  } else {
    return std::string(piece);
  }
}

// Gives one piece more than there are separators: "a,,b" gives three, the middle one empty, and an
// empty text gives a single empty piece. That is why ParseList and ParseRows deal with empty text
// before calling it. The pieces are views, valid only as long as `text` is.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  size_t from = 0;
  for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, from)) {
    pieces.push_back(text.substr(from, at - from));
    from = at + 1;
  }
  pieces.push_back(text.substr(from));
  return pieces;
}

template <class E>
std::string Join(const std::vector<E>& values) {
  std::string out;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out += ',';
    // The cast yields a plain E, so the EncodeElement overload follows the element type even for
    // vector<bool>, which packs its elements.
    out += EncodeElement(static_cast<E>(values[i]));
  }
  return out;
}

// An empty text is an empty array.
template <class E>
std::optional<std::vector<E>> ParseList(std::string_view text) {
  std::vector<E> out;
  if (text.empty()) return out;
  for (std::string_view piece : Split(text, ',')) {
    auto v = DecodeElement<E>(piece);
    // One bad element rejects the whole list, so a caller never gets a shortened array with
    // shifted indices.
    if (!v) return std::nullopt;
    out.push_back(*v);
  }
  return out;
}

// Rows {1,2}, {} and {3} become "1,2||3", and ParseRows gives the same three back. A single empty
// row becomes an empty text, which reads back as no rows at all.
std::string EncodeRows(const std::vector<std::vector<int>>& rows) {
  std::string out;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) out += '|';
    out += Join(rows[i]);
  }
  return out;
}

std::optional<std::vector<std::vector<int>>> ParseRows(std::string_view text) {
  std::vector<std::vector<int>> rows;
  if (text.empty()) return rows;
  for (std::string_view part : Split(text, '|')) {
    auto row = ParseList<int>(part);
    if (!row) return std::nullopt;
    rows.push_back(std::move(*row));
  }
  return rows;
}

// Lets Decode stop an unsupported type with a readable message at compile time.
template <class T>
struct IsSharedVector : std::false_type {};
template <class E>
struct IsSharedVector<std::shared_ptr<std::vector<E>>> : std::true_type {};

// The stored value of `key` as a T, or nothing when its text cannot be read as one.
template <class T>
std::optional<T> Decode(const std::string& key, const T& fallback) {
  if constexpr (std::is_same_v<T, int>) {
    // For ints, floats, bools and texts PlayerPrefs applies the fallback itself, so these branches
    // always return a value.
    return PlayerPrefs::GetInt(key, fallback);
  } else if constexpr (std::is_same_v<T, float>) {
    return PlayerPrefs::GetFloat(key, fallback);
  } else if constexpr (std::is_same_v<T, bool>) {
    return PlayerPrefs::GetInt(key, fallback ? 1 : 0) == 1;
  } else if constexpr (std::is_same_v<T, std::string>) {
    return PlayerPrefs::GetString(key, fallback);
  } else if constexpr (std::is_same_v<T, DateTime>) {
    return Helper::ToDateTime(std::string_view(PlayerPrefs::GetString(key)));
  } else if constexpr (std::is_same_v<T, DataModel::IntArrays>) {
    // IntArrays is a shared vector too, so this branch must come before the general one, which
    // would take vector<int> as the element type and fail to compile.
    auto rows = ParseRows(PlayerPrefs::GetString(key));
    if (!rows) return std::nullopt;
    return std::make_shared<std::vector<std::vector<int>>>(std::move(*rows));
  } else {
    static_assert(IsSharedVector<T>::value, "DataModel stores ints, floats, bools, texts, dates and their arrays");
    using E = typename T::element_type::value_type;
    // The pieces point into the text returned by GetString; ParseList has copied them into values
    // before this statement ends.
    auto list = ParseList<E>(PlayerPrefs::GetString(key));
    if (!list) return std::nullopt;
    return std::make_shared<std::vector<E>>(std::move(*list));
  }
}

// How each type is written to the store: ints, floats and texts as themselves, the rest as text.
void Put(const std::string& key, int v) { PlayerPrefs::SetInt(key, v); }
void Put(const std::string& key, float v) { PlayerPrefs::SetFloat(key, v); }
void Put(const std::string& key, bool v) { PlayerPrefs::SetInt(key, Helper::ToInt(v)); }
void Put(const std::string& key, const std::string& v) { PlayerPrefs::SetString(key, v); }
void Put(const std::string& key, const DateTime& v) { PlayerPrefs::SetString(key, v.ToString()); }
// The template below matches this type as well; the non-template overload wins, which is what puts
// "|" between rows. The pointer is dereferenced, so it must not be null.
void Put(const std::string& key, const DataModel::IntArrays& v) { PlayerPrefs::SetString(key, EncodeRows(*v)); }
template <class E>
void Put(const std::string& key, const std::shared_ptr<std::vector<E>>& v) {
  PlayerPrefs::SetString(key, Join(*v));
}

// Array defaults are new on every read, so no two callers share one.
DataModel::IntArray NewInts(std::initializer_list<int> values) { return std::make_shared<std::vector<int>>(values); }

}  // namespace

// The body lives in this source file, so a type used elsewhere needs its own line among the
// instantiations below, or the program does not link.
template <class T>
T DataModel::GetData(const std::string& key, T defaultValue) {
  if (!PlayerPrefs::HasKey(key)) {
    // An entry already held is kept, and the caller still gets its own argument. Nothing is
    // written to the store, so the key stays missing until a save.
    defaults.try_emplace(key, defaultValue);
    return defaultValue;
  }
  if (auto it = defaults.find(key); it != defaults.end()) {
    // The held type must match exactly: a key held as an int and read as a bool is not converted,
    // but logged and answered with the default. For an array this returns the held pointer, so a
    // change made through it shows up in later reads without being stored.
    if (const T* held = std::get_if<T>(&it->second)) return *held;
    Log::Error("DataModel: " + key + " is held as another type; the default is used.");
    return defaultValue;
  }
  std::optional<T> decoded = Decode<T>(key, defaultValue);
  // The unreadable text stays in the store and nothing is held, so each read logs again until the
  // key is saved or removed.
  if (!decoded) {
    Log::Error("DataModel: the stored value of " + key + " cannot be read; the default is used.");
    return defaultValue;
  }
  return *decoded;
}

// Every type the store supports.
template int DataModel::GetData<int>(const std::string&, int);
template float DataModel::GetData<float>(const std::string&, float);
template bool DataModel::GetData<bool>(const std::string&, bool);
template std::string DataModel::GetData<std::string>(const std::string&, std::string);
template DateTime DataModel::GetData<DateTime>(const std::string&, DateTime);
template DataModel::IntArray DataModel::GetData<DataModel::IntArray>(const std::string&, IntArray);
template DataModel::FloatArray DataModel::GetData<DataModel::FloatArray>(const std::string&, FloatArray);
template DataModel::BoolArray DataModel::GetData<DataModel::BoolArray>(const std::string&, BoolArray);
template DataModel::StringArray DataModel::GetData<DataModel::StringArray>(const std::string&, StringArray);
template DataModel::IntArrays DataModel::GetData<DataModel::IntArrays>(const std::string&, IntArrays);

// With isDefault true only the store changes. If a value is already held for the key, GetData goes
// on returning that one.
template <class T>
void DataModel::SaveValue(const std::string& key, const T& value, bool isDefault) {
  Put(key, value);
  // For arrays this copies the pointer, not the elements: the map and the caller then share one
  // vector.
  if (!isDefault) defaults[key] = value;
  PlayerPrefs::Save();
}

void DataModel::Save(const std::string& key, int value, bool isIncrement, bool isDefault) {
  // The sum starts from the stored number, not the held one, and from 0 when the key is missing.
  // With 40 stored, 5 gives 45; a default that a getter supplies, such as 750, is not counted.
  if (isIncrement) value += PlayerPrefs::GetInt(key, 0);
  SaveValue(key, value, isDefault);
}

void DataModel::Save(const std::string& key, float value, bool isIncrement, bool isDefault) {
  if (isIncrement) value += PlayerPrefs::GetFloat(key, 0.0f);
  SaveValue(key, value, isDefault);
}

void DataModel::Save(const std::string& key, const std::string& value, bool isDefault) { SaveValue(key, value, isDefault); }
void DataModel::Save(const std::string& key, bool value, bool isDefault) { SaveValue(key, value, isDefault); }
void DataModel::Save(const std::string& key, const DateTime& value, bool isDefault) { SaveValue(key, value, isDefault); }
void DataModel::Save(const std::string& key, const StringArray& value, bool isDefault) { SaveValue(key, value, isDefault); }
void DataModel::Save(const std::string& key, const IntArray& value, bool isDefault) { SaveValue(key, value, isDefault); }
void DataModel::Save(const std::string& key, const FloatArray& value, bool isDefault) { SaveValue(key, value, isDefault); }
void DataModel::Save(const std::string& key, const BoolArray& value, bool isDefault) { SaveValue(key, value, isDefault); }
void DataModel::Save(const std::string& key, const IntArrays& value, bool isDefault) { SaveValue(key, value, isDefault); }

// Changes one element of a held array and stores the array again. The three checks that log cover
// a key without a held value, a held value of another type, and a negative index.
template <class E>
void DataModel::SaveElement(const std::string& key, E value, int index) {
  auto it = defaults.find(key);
  if (it == defaults.end()) {
    Log::Error("DataModel.SaveAtIndex: no array is held for " + key + ".");
    return;
  }
  auto* held = std::get_if<std::shared_ptr<std::vector<E>>>(&it->second);
  if (!held) {
    Log::Error("DataModel.SaveAtIndex: " + key + " holds no array of this element type.");
    return;
  }
  if (index < 0) {
    Log::Error("DataModel.SaveAtIndex: index " + std::to_string(index) + " is negative for " + key + ".");
    return;
  }
  // Another pointer to the held vector, not a copy of it, so the element changes in place for
  // everyone who shares the array.
  auto array = *held;
  // An index past the end is ignored without a log line; the array never grows here.
  if (static_cast<size_t>(index) >= array->size()) return;
  (*array)[static_cast<size_t>(index)] = value;
  // Writes every element, not just the changed one, so an array that was only a default so far
  // becomes stored in full.
  Save(key, array, false);
}

void DataModel::SaveAtIndex(const std::string& key, const std::string& value, int index) { SaveElement<std::string>(key, value, index); }
void DataModel::SaveAtIndex(const std::string& key, int value, int index) { SaveElement<int>(key, value, index); }
void DataModel::SaveAtIndex(const std::string& key, float value, int index) { SaveElement<float>(key, value, index); }
void DataModel::SaveAtIndex(const std::string& key, bool value, int index) { SaveElement<bool>(key, value, index); }

// Asks the store only; a default that is merely held does not count as present.
bool DataModel::HasKey(const std::string& key) { return PlayerPrefs::HasKey(key); }
// Clear and ClearAll leave the held values in place. GetData ignores them while the key is
// missing, but SaveAtIndex still finds them and would store the old array again.
void DataModel::Clear(const std::string& key) { PlayerPrefs::DeleteKey(key); }
void DataModel::ClearAll() { PlayerPrefs::DeleteAll(); }

// Removes the stored and the held value, so the next read starts afresh from the default its
// caller passes.
void DataModel::ResetData(const std::string& name) {
  PlayerPrefs::DeleteKey(name);
  defaults.erase(name);
}

int DataModel::GetLevelInfo(const std::string& name) { return GetData<int>(name, 0); }
// The "msg_" prefix keeps this number apart from the one GetLevelInfo reads under the same name.
int DataModel::GetLevelMessage(const std::string& name) { return GetData<int>("msg_" + name, 0); }
// A toggle: 0 or a missing key becomes 1, and any other number becomes 0.
void DataModel::SaveLevelMessage(const std::string& name) { Save("msg_" + name, GetLevelMessage(name) == 0 ? 1 : 0, false, false); }

// clang-format off
int DataModel::CurrentLevel() { return GetData<int>("CurrentLevel", 0); }
// The setters in this block pass isDefault false, so the held value is replaced and the next read
// returns it without decoding.
void DataModel::CurrentLevel(int value) { Save("CurrentLevel", value, false, false); }
// The getter stores nothing, so a default edited here reaches only devices where the key is still
// missing.
DataModel::IntArray DataModel::ThemePlayer() { return GetData<IntArray>("ThemePlayer", NewInts({1, 0, 0, 0, 0, 0, 0, 0})); }
void DataModel::ThemePlayer(const IntArray& value) { Save("ThemePlayer", value, false); }
DataModel::IntArray DataModel::ThemeDog() { return GetData<IntArray>("ThemeDog", NewInts({1, 0, 0, 0, 0, 0, 0})); }
void DataModel::ThemeDog(const IntArray& value) { Save("ThemeDog", value, false); }
int DataModel::SelectedPlayer() { return GetData<int>("SelectedPlayer", 0); }
void DataModel::SelectedPlayer(int value) { Save("SelectedPlayer", value, false, false); }
// The default -1 is not a valid index, so check it before using it to index an array.
int DataModel::SelectedDog() { return GetData<int>("SelectedDog", -1); }
void DataModel::SelectedDog(int value) { Save("SelectedDog", value, false, false); }
DataModel::IntArray DataModel::DogLevels() { return GetData<IntArray>("DogLevels", NewInts({0, 8, 16, 25, 41, 60, 85})); }
void DataModel::DogLevels(const IntArray& value) { Save("DogLevels", value, false); }
int DataModel::UnlockGoldCount() { return GetData<int>("UnlockGoldCount", 750); }
void DataModel::UnlockGoldCount(int value) { Save("UnlockGoldCount", value, false, false); }
int DataModel::FillBarAmount() { return GetData<int>("FillBarAmount", 0); }
void DataModel::FillBarAmount(int value) { Save("FillBarAmount", value, false, false); }
std::string DataModel::FillBarOlanlar() { return GetData<std::string>("FillBarOlanlar", ""); }
void DataModel::FillBarOlanlar(const std::string& value) { Save("FillBarOlanlar", value, false); }
int DataModel::FillBarIncAmount() { return GetData<int>("FillBarIncAmount", 12); }
void DataModel::FillBarIncAmount(int value) { Save("FillBarIncAmount", value, false, false); }
// The current time is taken on every call but returned only while no usable value is stored, so
// until the first save each read gives a later time.
DateTime DataModel::LastEnterTime() { return GetData<DateTime>("LastEnterTime", DateTime::Now()); }
void DataModel::LastEnterTime(const DateTime& value) { Save("LastEnterTime", value, false); }
int DataModel::RateboxAppearLevel() { return GetData<int>("RateboxAppearLevel", 5); }
void DataModel::RateboxAppearLevel(int value) { Save("RateboxAppearLevel", value, false, false); }
int DataModel::RateboxLaterHourCount() { return GetData<int>("RateboxLaterHourCount", 22); }
void DataModel::RateboxLaterHourCount(int value) { Save("RateboxLaterHourCount", value, false, false); }
bool DataModel::IsVibrationOpen() { return GetData<bool>("IsVibrationOpen", true); }
void DataModel::IsVibrationOpen(bool value) { Save("IsVibrationOpen", value, false); }
bool DataModel::IsSoundOpen() { return GetData<bool>("IsSoundOpen", true); }
void DataModel::IsSoundOpen(bool value) { Save("IsSoundOpen", value, false); }
bool DataModel::FirstOpen() { return GetData<bool>("FirstOpen", true); }
void DataModel::FirstOpen(bool value) { Save("FirstOpen", value, false); }
bool DataModel::IsUnlockedButtonUsed() { return GetData<bool>("IsUnlockedButtonUsed", false); }
void DataModel::IsUnlockedButtonUsed(bool value) { Save("IsUnlockedButtonUsed", value, false); }
int DataModel::GoldCountAfterVideoX() { return GetData<int>("GoldCountAfterVideoX", 300); }
void DataModel::GoldCountAfterVideoX(int value) { Save("GoldCountAfterVideoX", value, false, false); }
int DataModel::ClaimGoldX() { return GetData<int>("ClaimGoldX", 3); }
void DataModel::ClaimGoldX(int value) { Save("ClaimGoldX", value, false, false); }
int DataModel::DayCompleteClaimGoldX() { return GetData<int>("DayCompleteClaimGoldX", 7); }
void DataModel::DayCompleteClaimGoldX(int value) { Save("DayCompleteClaimGoldX", value, false, false); }
int DataModel::GoldCountAfterLevelComp() { return GetData<int>("GoldCountAfterLevelComp", 10); }
void DataModel::GoldCountAfterLevelComp(int value) { Save("GoldCountAfterLevelComp", value, false, false); }
int DataModel::GoldCount() { return GetData<int>("GoldCount", 0); }
// Replaces the total. To add coins, pass the new sum, or call Save with isIncrement true.
void DataModel::GoldCount(int value) { Save("GoldCount", value, false, false); }
int DataModel::KeyCount() { return GetData<int>("KeyCount", 0); }
void DataModel::KeyCount(int value) {
  if (KeyCount() > 3) Save("KeyCount", 3, false, false);
  Save("KeyCount", value, false, false);
}
// The default has two elements, so on it SaveAtIndex accepts only the indices 0 and 1.
DataModel::IntArray DataModel::SonKeyLeveli() { return GetData<IntArray>("SonKeyLeveli", NewInts({0, 0})); }
void DataModel::SonKeyLeveli(const IntArray& value) { Save("SonKeyLeveli", value, false); }
// clang-format on

}  // namespace TavoSDK
