#pragma once

#include <cstdint>
#include <string_view>

class AnomaliesManager;

// Every anomaly, in the order of its value. The member's name is the anomaly's name everywhere:
// its catalogue row, the forcing options, the logs, the saved anomaly log.
enum class AnomalyType : std::int32_t {
  Arrows,
  DoublePoo,
  Flamethrower,
  Trashes,
  SquidGame,
  PenisArrows,
  SecurityCamera,
  SkibidiToilet,
  NPCHidden,
  ToiletSuctionCup,
  MessageNoAnomaly,
  MessageDryYourHands,
  Diarrhea,
  Ad01,
  Ad02,
  Ad03,
  CoinInUrinal,
  ToiletPaperOnNPC,
  QRCode,
  HeadInToilet,
  InfinitePee,
  FireSprinklerSystem,
  CloneInToilet,
  ToiletPanel,
  BigHandDryer,
  BigToiletPapers,
  PTDoor,
  PooInMirror,
  TralaleroTralala,
  Soap,
  PooInUrinal,
  TungTungTungSahur,
  HoleInToilet,
  PooOnSwitch,
  MiddleFinger,
};

// The members: the last one's value and one.
inline constexpr int kAnomalyTypeCount = static_cast<int>(AnomalyType::MiddleFinger) + 1;
// Switch pairs that have no member and so no place in the lottery or the forcing options: the
// great-game message and the man at the urinal on his own.
inline constexpr int kAnomaliesWithoutMember = 2;

// One anomaly as the game knows it: its name, its difficulty in the lottery, the tag of the
// trigger volume that starts its show, and the two operations that make and undo its change to
// the restroom (for the anomaly N, the operations "Anomaly" + N and "ResetAnomaly" + N). The
// catalogue (AnomaliesManager::Catalogue) holds one row per member, in value order, then the rows
// without a member; the pool, the switch table, the autoplay's knowledge of the props and the
// tests are read from it.
struct AnomalyRow {
  using Switch = void (*)(AnomaliesManager&);
  // Pool difficulty of an anomaly the lottery never draws: only TriggerAnomaly by name shows it.
  static constexpr int kNotPooled = 0;

  std::string_view name;
  // 1 (easiest) to 10 (hardest), or kNotPooled.
  int difficulty = kNotPooled;
  // The tag of the volume whose entry starts the anomaly's show (its prop answers the player,
  // PlayerTriggered); empty when nothing starts one. The hole's volume is no show: it ends the
  // run, and its tag belongs to the run flow.
  std::string_view triggerTag;
  // Makes the change; the first thing it does is log its line (NPCHidden's prop logs its own).
  Switch switchOn = nullptr;
  // Undoes it, leaving the normal room however often it runs, also on an anomaly that is off.
  Switch switchOff = nullptr;

  bool Pooled() const { return difficulty != kNotPooled; }
};
