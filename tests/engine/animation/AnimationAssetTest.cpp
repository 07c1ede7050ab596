/*
 * Parses animation clips and controllers from JSON text, checking the values read from good text
 * and the exact message for bad text. The path given to Parse supplies the clip's name and begins
 * each error message. Both tables of bad assets go through ExpectRefused, which picks the parser
 * by a flag.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/scene/AssetFormatError.h"

namespace AnimationTest {
namespace {

// Holds bare pointers, so the strings behind them must live until ExpectRefused returns.
struct BadAsset {
  const char* text;
  const char* message;
};

// A wrong message or an accepted text is recorded without stopping the loop, so one run reports
// every bad row. Only AssetFormatError is caught; another exception type ends the test.
void ExpectRefused(const std::vector<BadAsset>& cases, bool controller) {
  for (const BadAsset& c : cases) {
    try {
      if (controller) Engine::RuntimeAnimatorController::Parse(c.text, "Bad.controller");
      else Engine::AnimationClip::Parse(c.text, "Bad.anim");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const Engine::AssetFormatError& e) {
      // The std::string makes this a comparison of text, not of pointers. The whole message must
      // match, so a change of wording in a parser needs the same change in these tables.
      EXPECT_EQ(std::string(e.what()), c.message) << c.text;
    }
  }
}

TEST(AnimationAssets, AClipReadsItsCurvesEventsAndLength) {
  auto clip = Engine::AnimationClip::Parse(R"({"loop": true,
    "curves": [{"path": "Body/Head", "property": "material._Color.g", "keys": [[0, 0], [2, 1, 0, 0]]}],
    "events": [{"time": 1.5, "functionName": "B"}, {"time": 0.5, "functionName": "A"}]})", "Clips/Nod.anim");
  // The folder and the extension are dropped from the path.
  EXPECT_EQ(clip->name(), "Nod");
  EXPECT_FLOAT_EQ(clip->length(), 2);  // its last key
  EXPECT_TRUE(clip->isLooping());
  ASSERT_EQ(clip->curves().size(), 1u);
  const auto& curve = clip->curves()[0];
  EXPECT_EQ(curve.path, "Body/Head");
  EXPECT_EQ(curve.target, Engine::AnimationClip::Target::MaterialColor);
  // The letter after the last dot picks the channel, with r as 0, so g is 1.
  EXPECT_EQ(curve.component, 1);
  EXPECT_EQ(curve.propertyName, "_Color");
  // The first key runs straight towards the second; the second, with its
  // tangents given, arrives flat.
  EXPECT_FLOAT_EQ(curve.curve.Evaluate(1), 0.625f);
  // The 0.625 above is a cubic Hermite value: halfway, the end value 1 adds 0.5, and the first
  // key's slope of 0.5 over 2 seconds adds 0.125. Outside the keys the nearest key's value holds.
  EXPECT_FLOAT_EQ(curve.curve.Evaluate(-1), 0);
  EXPECT_FLOAT_EQ(curve.curve.Evaluate(3), 1);
  ASSERT_EQ(clip->events().size(), 2u);
  EXPECT_EQ(clip->events()[0]->functionName, "A");  // kept in time order
}

TEST(AnimationAssets, KeysWithoutTangentsRunStraightBetweenNeighbours) {
  auto clip = Engine::AnimationClip::Parse(
      R"({"curves": [{"property": "localScale.z", "keys": [[0, 0], [1, 4], [3, 0]]}]})", "Line.anim");
  const auto& curve = clip->curves()[0].curve;
  // The middle key has two slopes, 4 arriving and -2 leaving. So 0.25 gives 4 * 0.25 = 1, and 2
  // gives 4 - 2 = 2; one shared slope would bend both parts.
  EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 1);
  EXPECT_FLOAT_EQ(curve.Evaluate(2), 2);
}

TEST(AnimationAssets, ABadClipNamesTheFileAndTheField) {
  // Each message gives the path to the field with zero-based indexes. In the first row the text is
  // five characters long, so offset 5 is its end. Two keys at the same time are refused as well as
  // keys going back, an event must lie within the clip's length, and a misspelt field is an error,
  // not ignored.
  ExpectRefused(
      {
          {"[1, 2", "Bad.anim: invalid JSON at offset 5: Missing a comma or ']' after an array element."},
          {R"({"curves": [{"property": "localPosition.w", "keys": [[0, 0]]}]})",
           "Bad.anim: curves[0].property: unknown component 'w' (one of xyz)"},
          {R"({"curves": [{"property": "rotation.x", "keys": [[0, 0]]}]})",
           "Bad.anim: curves[0].property: unknown property 'rotation' (localPosition, localEulerAngles, localScale or "
           "material)"},
          {R"({"curves": [{"property": "localPosition.x", "keys": [[1, 0], [1, 2]]}]})",
           "Bad.anim: curves[0].keys[1]: keys must be in increasing time"},
          {R"({"curves": [{"property": "localPosition.x", "keys": [[0, 0, 1]]}]})",
           "Bad.anim: curves[0].keys[0]: a key is [time, value] or [time, value, inTangent, outTangent]"},
          {R"({"curves": [{"property": "localPosition.x", "keys": []}]})",
           "Bad.anim: curves[0].keys: a curve needs at least one key"},
          {R"({"length": 1, "events": [{"time": 2, "functionName": "A"}]})",
           "Bad.anim: events[0].time: 2.000000 is not in 0.000000..1.000000"},
          {R"({"events": [{"time": 0, "functionName": ""}]})", "Bad.anim: events[0].functionName: an event needs a function name"},
          {R"({"lenght": 1})", "Bad.anim: lenght: unknown field"},
      },
      false);
}

TEST(AnimationAssets, ABadControllerNamesTheFileAndTheField) {
  // A clip written inside the controller, with a length and no curves. A plain string in `clips`
  // names a clip asset instead, as in the last row.
  const std::string clip = R"("clips": [{"name": "A", "length": 1}])";
  // The c_str() in the second row points into a temporary string, which lives until this whole
  // call ends; moving the table into a variable would leave that pointer dangling. The last row
  // has an empty layer list too, yet its message is about the clip: clips are checked before
  // layers.
  ExpectRefused(
      {
          {R"({"layers": []})", "Bad.controller: layers: a controller needs at least one layer"},
          {("{" + clip + R"(, "layers": [{"name": "L", "states": [{"name": "S", "clip": "B"}]}]})").c_str(),
           "Bad.controller: layers[0].states[0].clip: no clip 'B' among the controller's clips"},
          {R"({"layers": [{"name": "L", "states": [{"name": "S"}, {"name": "S"}]}]})",
           "Bad.controller: layers[0].states[1].name: a second state of this name"},
          {R"({"layers": [{"name": "L", "defaultState": "T", "states": [{"name": "S"}]}]})",
           "Bad.controller: layers[0].defaultState: no state 'T' in layer 'L'"},
          {R"({"layers": [{"name": "L", "states": [{"name": "S"}], "transitions": [{"from": "S", "to": "S"}]}]})",
           "Bad.controller: layers[0].transitions[0]: a transition needs conditions or an exit time"},
          {R"({"parameters": [{"name": "P", "type": "Bool"}], "layers": [{"name": "L", "states": [{"name": "S"}],
              "transitions": [{"to": "S", "conditions": [{"parameter": "P", "mode": "Greater"}]}]}]})",
           "Bad.controller: layers[0].transitions[0].conditions[0].mode: a bool or trigger parameter takes If or IfNot"},
          {R"({"parameters": [{"name": "P", "type": "Vector"}]})",
           "Bad.controller: parameters[0].type: unknown value 'Vector' (one of Float, Int, Bool, Trigger)"},
          {R"({"clips": ["Missing/Clip"], "layers": []})",
           "Bad.controller: clips[0]: no animation clip asset 'Missing/Clip'"},
      },
      true);
}

}  // namespace
}  // namespace AnimationTest
