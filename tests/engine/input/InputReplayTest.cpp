// Input replays: what a file says, what it refuses, and when its events arrive.
#include <gtest/gtest.h>

#include <fstream>

#include <fmt/format.h>

#include "engine/player/Player.h"
#include "engine/input/Input.h"
#include "engine/input/InputReplay.h"
#include "engine/input/InputReplayError.h"
#include "support/TempFolder.h"

namespace EngineTest {
namespace {

using Engine::InputEventType;
using Engine::InputReplay;
using Engine::Vector2;

// Entries form one running sequence: each pointerUp, touchEnd or keyUp needs its earlier press, as
// the error table below shows. Finger 4 may begin a second time because its first touch has ended
// by then.
TEST(EngineInputReplay, ReadsEveryKindOfEvent) {
  auto events = InputReplay::Parse(R"([
    {"frame": 1, "type": "pointerDown", "position": [10, 20]},
    {"frame": 1, "type": "pointerMove", "position": [11.5, 20]},
    {"frame": 2, "type": "pointerUp", "button": 0},
    {"frame": 2, "type": "touchBegin", "finger": 4, "position": [1, 2]},
    {"frame": 3, "type": "touchMove", "finger": 4, "position": [3, 4]},
    {"frame": 3, "type": "touchEnd", "finger": 4},
    {"frame": 3, "type": "touchBegin", "finger": 4, "position": [1, 2]},
    {"frame": 4, "type": "touchCancel", "finger": 4},
    {"frame": 4, "type": "keyDown", "key": "left shift"},
    {"frame": 5, "type": "keyUp", "key": "left shift"},
    {"frame": 5, "type": "scroll", "delta": -2},
    {"frame": 5, "type": "scroll", "delta": [1, 0.5]},
    {"frame": 6, "type": "acceleration", "value": [0.1, -0.2, -0.9]},
    {"frame": 6, "type": "gyro", "attitude": [0, 0, 0, 2], "rotationRate": [0, 1, 0]},
    {"frame": 7, "type": "focus", "value": false},
    {"frame": 7, "type": "pause", "value": true}
  ])",
                                   "all.json");
  // Asserted rather than expected, since the lines below index up to events[15] and a short list
  // would be read past its end.
  ASSERT_EQ(events.size(), 16u);
  EXPECT_EQ(events[0].event.type, InputEventType::PointerDown);
  // The entry gives no button, so 0 is the default.
  EXPECT_EQ(events[0].event.button, 0);
  EXPECT_EQ(events[1].event.position, Vector2(11.5f, 20));
  // A release may omit its position. The field stays empty instead of becoming (0, 0), which would
  // be a real place.
  EXPECT_FALSE(events[2].event.position.has_value());
  // Touch events carry their finger id in the button field.
  EXPECT_EQ(events[3].event.button, 4);
  EXPECT_EQ(events[8].event.key, Engine::KeyCode::LeftShift);
  // A single number is vertical scroll, so -2 becomes (0, -2); a pair gives both directions.
  EXPECT_EQ(events[10].event.scroll, Vector2(0, -2));
  EXPECT_EQ(events[11].event.scroll, Vector2(1, 0.5f));
  EXPECT_EQ(events[12].event.acceleration, Engine::Vector3(0.1f, -0.2f, -0.9f));
  // The written (0, 0, 0, 2) has length 2 and is divided down to (0, 0, 0, 1).
  EXPECT_EQ(*events[13].event.attitude, Engine::QuaternionMath::identity());  // normalised
  EXPECT_EQ(*events[13].event.rotationRate, Engine::Vector3(0, 1, 0));
  EXPECT_EQ(events[14].event.type, InputEventType::Focus);
  EXPECT_FALSE(events[14].event.flag);
  EXPECT_TRUE(events[15].event.flag);
  EXPECT_EQ(events[15].frame, 7);
  EXPECT_TRUE(InputReplay::Parse("[]", "empty.json").empty());
}

// One malformed replay and the exact message expected for it. The text is a std::string rather
// than a pointer because the nesting case builds its input at run time.
struct BadReplay {
  const char* name;
  std::string text;
  std::string error;
};

void PrintTo(const BadReplay& c, std::ostream* os) { *os << c.name; }

class EngineInputReplayErrors : public testing::TestWithParam<BadReplay> {};

// FAIL covers input that parses without complaint, and an exception of another type escapes the
// handler and fails the test as well. The message is compared in full, so any change of wording in
// the parser has to be made in the table too.
TEST_P(EngineInputReplayErrors, NameTheFileTheEntryAndTheFault) {
  try {
    InputReplay::Parse(GetParam().text, "r.json");
    FAIL() << "parsed";
  } catch (const Engine::InputReplayError& e) {
    EXPECT_EQ(std::string(e.what()), GetParam().error);
  }
}

// Messages give the file, then the zero-based entry, then the field where one is at fault. Faults
// between entries, such as lifting a finger that is not down, name the entry alone. JSON syntax
// faults give a zero-based offset instead: in "[{]" the stray bracket is at 2, and of 600 opening
// brackets the 513th, at offset 512, is the first beyond the limit. The closing lambda turns each
// row's name into the test's name, so names must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, EngineInputReplayErrors,
    testing::Values(
        BadReplay{"NotJson", "[{]", "r.json: invalid JSON at offset 2: Missing a name for object member."},
        BadReplay{"NotAList", R"({"frame": 1})", "r.json: a list of events expected, got table"},
        BadReplay{"EventNotAnObject", "[1]", "r.json: [0]: object expected, got integer"},
        BadReplay{"NoType", R"([{"frame": 1}])", "r.json: [0].type: missing"},
        BadReplay{"UnknownType", R"([{"frame": 1, "type": "tap"}])",
                  "r.json: [0].type: unknown event type 'tap' (one of pointerDown, pointerMove, pointerUp, touchBegin, "
                  "touchMove, touchEnd, touchCancel, keyDown, keyUp, scroll, acceleration, gyro, focus, pause)"},
        BadReplay{"NoFrame", R"([{"type": "focus", "value": true}])", "r.json: [0].frame: missing"},
        BadReplay{"FractionalFrame", R"([{"frame": 1.5, "type": "focus", "value": true}])",
                  "r.json: [0].frame: integer expected, got number"},
        BadReplay{"FrameZero", R"([{"frame": 0, "type": "focus", "value": true}])",
                  "r.json: [0].frame: frame 0 is before the first frame, 1"},
        BadReplay{"FramesOutOfOrder",
                  R"([{"frame": 5, "type": "focus", "value": true}, {"frame": 4, "type": "focus", "value": false}])",
                  "r.json: [1].frame: frame 4 is listed after frame 5; events are listed in frame order"},
        BadReplay{"MisspelledKey", R"([{"frame": 1, "type": "pointerMove", "positon": [1, 2]}])",
                  "r.json: [0].positon: unknown key for a pointerMove event"},
        BadReplay{"RepeatedKey", R"([{"frame": 1, "type": "pointerMove", "position": [1, 2], "position": [3, 4]}])",
                  "r.json: [0].position: repeated key"},
        BadReplay{"NoPosition", R"([{"frame": 1, "type": "touchBegin", "finger": 0}])",
                  "r.json: [0].position: missing"},
        BadReplay{"ShortPosition", R"([{"frame": 1, "type": "pointerDown", "position": [1]}])",
                  "r.json: [0].position: a list of 2 numbers expected"},
        BadReplay{"TextInPosition", R"([{"frame": 1, "type": "pointerMove", "position": [1, "2"]}])",
                  "r.json: [0].position[1]: number expected, got string"},
        BadReplay{"HugeCoordinate", R"([{"frame": 1, "type": "pointerMove", "position": [1, 1e300]}])",
                  "r.json: [0].position[1]: number out of range"},
        BadReplay{"ButtonOutOfRange", R"([{"frame": 1, "type": "pointerDown", "button": 7, "position": [0, 0]}])",
                  "r.json: [0].button: button 7 is not in 0..6"},
        BadReplay{"NegativeFinger", R"([{"frame": 1, "type": "touchBegin", "finger": -1, "position": [0, 0]}])",
                  "r.json: [0].finger: finger -1 is not in 0..2147483647"},
        BadReplay{"FingerAlreadyDown",
                  R"([{"frame": 1, "type": "touchBegin", "finger": 1, "position": [0, 0]},
                      {"frame": 2, "type": "touchBegin", "finger": 1, "position": [0, 0]}])",
                  "r.json: [1]: finger 1 is already down"},
        BadReplay{"FingerNotDown", R"([{"frame": 1, "type": "touchMove", "finger": 2, "position": [0, 0]}])",
                  "r.json: [0]: finger 2 is not down"},
        BadReplay{"FingerEndedTwice",
                  R"([{"frame": 1, "type": "touchBegin", "finger": 1, "position": [0, 0]},
                      {"frame": 2, "type": "touchEnd", "finger": 1}, {"frame": 3, "type": "touchCancel", "finger": 1}])",
                  "r.json: [2]: finger 1 is not down"},
        BadReplay{"ButtonNotDown", R"([{"frame": 1, "type": "pointerUp", "button": 1}])",
                  "r.json: [0]: button 1 is not down"},
        BadReplay{"UnknownKey", R"([{"frame": 1, "type": "keyDown", "key": "shift"}])",
                  "r.json: [0].key: no key is named 'shift'"},
        BadReplay{"MouseButtonAsKey", R"([{"frame": 1, "type": "keyDown", "key": "mouse 0"}])",
                  "r.json: [0].key: 'mouse 0' is a pointer button: give pointerDown or pointerUp"},
        BadReplay{"KeyNotDown", R"([{"frame": 1, "type": "keyUp", "key": "a"}])", "r.json: [0]: key 'a' is not down"},
        BadReplay{"GyroWithNothing", R"([{"frame": 1, "type": "gyro"}])",
                  "r.json: [0]: a gyro event needs \"attitude\" or \"rotationRate\""},
        BadReplay{"ZeroAttitude", R"([{"frame": 1, "type": "gyro", "attitude": [0, 0, 0, 0]}])",
                  "r.json: [0].attitude: an attitude of length 0 is no rotation"},
        BadReplay{"FocusNotBoolean", R"([{"frame": 1, "type": "focus", "value": 0}])",
                  "r.json: [0].value: boolean expected, got integer"},
        BadReplay{"TooDeep", std::string(600, '['),
                  "r.json: invalid JSON at offset 512: nesting deeper than 512 levels"}),
    [](const testing::TestParamInfo<BadReplay>& info) { return std::string(info.param.name); });

// Plays a two-finger gesture through a real player and records what a frame sees after each step.
// Frames 1, 3 and 6 have no events, which shows that nothing arrives early, that resting fingers
// stay listed, and that ended ones are dropped a frame later.
TEST(EngineInputReplay, HandsEachEventOnAtTheStartOfItsFrame) {
  Engine::Player player(Engine::PlayerOptions{0.02, true, 60});
  // Declared after the player, so it is destroyed first.
  InputReplay replay(InputReplay::Parse(R"([
    {"frame": 2, "type": "touchBegin", "finger": 0, "position": [100, 100]},
    {"frame": 2, "type": "touchBegin", "finger": 1, "position": [200, 100]},
    {"frame": 4, "type": "touchMove", "finger": 1, "position": [220, 100]},
    {"frame": 5, "type": "touchEnd", "finger": 0},
    {"frame": 5, "type": "touchEnd", "finger": 1}
  ])",
                                        "pinch.json"));
  // Joined before the first RunFrame, so the frame numbers in the replay and the loop counter
  // below agree.
  Engine::Input::AddSource(replay);
  std::vector<std::string> seen;
  for (int frame = 1; frame <= 6; ++frame) {
    player.RunFrame();
    std::string line = fmt::format("{}:", frame);
    // Each touch is written as finger/phase/x. Going by the expected lines, phase 0 is a finger
    // that has just come down, 1 one that moved, 2 one at rest and 3 one that ended.
    for (const Engine::Touch& t : Engine::Input::touches())
      line += fmt::format(" {}/{}/{}", t.fingerId, static_cast<int>(t.phase), t.position.x);
    seen.push_back(line);
  }
  // In frame 4 only finger 1 has an event, so it reads 1/1/220 while finger 0 rests at 0/2/100.
  // The touchEnd entries carry no position, so in frame 5 both fingers keep their last one, 100
  // and 220.
  EXPECT_EQ(seen, (std::vector<std::string>{"1:", "2: 0/0/100 1/0/200", "3: 0/2/100 1/2/200", "4: 0/2/100 1/1/220",
                                            "5: 0/3/100 1/3/220", "6:"}));
  // All five events have been handed on; one left over would mean a frame was missed.
  EXPECT_EQ(replay.remaining(), 0u);
}

// Covers both outcomes of Load: a path that cannot be opened is reported with the path itself as
// the prefix, and a readable file becomes a replay with its events still waiting.
TEST(EngineInputReplay, LoadNamesAFileThatCannotBeOpened) {
  TestSupport::TempFolder folder;
  std::string missing = (folder.Path() / "missing.json").string();
  try {
    InputReplay::Load(missing);
    FAIL() << "loaded";
  } catch (const Engine::InputReplayError& e) {
    EXPECT_EQ(std::string(e.what()), missing + ": cannot open the file");
  }
  // The stream is a temporary, destroyed at the end of this statement. That flushes and closes the
  // file before Load opens it on the next line.
  std::ofstream(folder.Path() / "one.json") << R"([{"frame": 3, "type": "pause", "value": true}])";
  // No frame has run, so the single event is still counted as remaining.
  EXPECT_EQ(InputReplay::Load((folder.Path() / "one.json").string())->remaining(), 1u);
}

}  // namespace
}  // namespace EngineTest
