/*
 * Writes a chest room as one line of numbers and rebuilds it from such a line. Decode first reads
 * the numbers, then checks their count, and only then fills the fields by position and tests them
 * against each other. A room is returned only when every test passes.
 */
#include "persistence/ChestRoomRecord.h"

#include <algorithm>
#include <charconv>

int ChestRoomRecord::Openings() const {
  return static_cast<int>(std::count_if(openedAt.begin(), openedAt.end(), [](int at) { return at > 0; }));
}

std::string ChestRoomRecord::Encode() const {
  std::string text;
  auto add = [&text](int value) {
    if (!text.empty()) text += ' ';
    text += std::to_string(value);
  };
  for (int prize : prizes) add(prize);
  for (int at : openedAt) add(at);
  add(keys);
  add(skinOpening);
  add(skinItem);
  return text;
}

std::optional<ChestRoomRecord> ChestRoomRecord::Decode(const std::string& text, int skins, std::string& error) {
  std::vector<int> numbers;
  const char* at = text.data();
  const char* end = at + text.size();
  while (at < end) {
    if (*at == ' ') {
      ++at;
      continue;
    }
    int value = 0;
    auto [next, ec] = std::from_chars(at, end, value);
    // The number must end at a space or at the end of the text, so "12x" is refused, as is a
    // number too large for an int.
    if (ec != std::errc() || (next != end && *next != ' ')) {
      error = "it is not a list of whole numbers";
      return std::nullopt;
    }
    numbers.push_back(value);
    at = next;
  }
  // 21 numbers: 0..8 are the prizes, 9..17 the chests' openings, 18 the keys, 19 and 20 the skin
  // opening and the skin.
  constexpr size_t kNumbers = 2 * kChests + 3;
  if (numbers.size() != kNumbers) {
    error = std::to_string(numbers.size()) + " numbers instead of " + std::to_string(kNumbers);
    return std::nullopt;
  }
  ChestRoomRecord room;
  room.prizes.assign(numbers.begin(), numbers.begin() + kChests);
  room.openedAt.assign(numbers.begin() + kChests, numbers.begin() + 2 * kChests);
  room.keys = numbers[2 * kChests];
  room.skinOpening = numbers[2 * kChests + 1];
  room.skinItem = numbers[2 * kChests + 2];

  // With nine chests the skin can sit only at openings 6, 7 or 8, counted from 0. The skin itself
  // is range-checked only when there is such an opening.
  const bool skinAt = room.skinOpening == -1 || (room.skinOpening >= kChests - 3 && room.skinOpening < kChests);
  if (!skinAt || (room.skinOpening >= 0 && (room.skinItem < 0 || room.skinItem >= skins))) {
    error = "its skin prize is not one the room can hold";
    return std::nullopt;
  }
  for (int k = 0; k < kChests; ++k) {
    const int prize = room.prizes[static_cast<size_t>(k)];
    // The skin mark must stand at the skin opening and nowhere else; with skinOpening -1 no
    // opening may carry it.
    if ((k == room.skinOpening) != (prize == kSkinPrize) || prize < kSkinPrize) {
      error = "opening " + std::to_string(k + 1) + " holds the prize " + std::to_string(prize);
      return std::nullopt;
    }
  }
  // The chests opened carry the openings 1..n, each once.
  std::vector<int> order = room.openedAt;
  std::sort(order.begin(), order.end());
  const int opened = room.Openings();
  for (int i = 0; i < kChests; ++i) {
    // With two chests open the sorted list must be seven zeros, then 1 and 2: at i = 7 the value
    // is 7 - 7 + 1 = 1. A duplicate, a gap or a negative number breaks the match.
    const int expected = i < kChests - opened ? 0 : i - (kChests - opened) + 1;
    if (order[static_cast<size_t>(i)] != expected) {
      error = "its chests are not opened one after another";
      return std::nullopt;
    }
  }
  if (room.keys < 0 || room.keys > kKeys) {
    error = std::to_string(room.keys) + " keys";
    return std::nullopt;
  }
  return room;
}
