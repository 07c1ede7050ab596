// What scripts reach of text through the class registry.
#include <gtest/gtest.h>

#include "engine/text/TextStyle.h"
#include "engine/text/TextFixture.h"
#include "reflect/Registry.h"

namespace {

using Reflect::Variant;

class TextScriptSurface : public TextFixture {};

// A style made by its named constructor and a call that leaves the font to
// the default, as a script writes TextPainter.DrawText(rt, nil, "Hi", pos, style).
TEST_F(TextScriptSurface, DrawTextWithTheDefaultFontAndAScriptMadeStyle) {
  const Reflect::TypeInfo* styleType = Reflect::Registry::Find("Engine.TextStyle");
  ASSERT_NE(styleType, nullptr);
  const Reflect::TypeInfo::Overload* full = nullptr;
  for (const auto& c : styleType->Constructors())
    if (c.params.size() == 8) full = &c;
  ASSERT_NE(full, nullptr);
  Variant style = full->Call(nullptr, std::vector<Variant>{
      Variant(0), Reflect::Convert<Engine::Color>::To(Engine::Color::green()), Variant(0.0),
      Reflect::Convert<Engine::Color>::To(Engine::Color::black()), Variant(0.0), Variant(1.0),
      Variant(static_cast<std::int64_t>(Engine::TextAlignment::Right)), Variant(100.0)});
  EXPECT_EQ(Reflect::Convert<Engine::TextStyle>::From(style).alignment, Engine::TextAlignment::Right);

  const auto* draw = Reflect::Registry::Find("Engine.TextPainter")->FindMethod("DrawText");
  ASSERT_NE(draw, nullptr);
  Variant size = draw->overloads[0].Call(nullptr, std::vector<Variant>{
      Reflect::Convert<Engine::RenderTexture*>::To(target_.get()), Variant(), Variant("Hi"),
      Reflect::Convert<Engine::Vector2>::To({4, 40}), style});
  float width = Reflect::Convert<Engine::Vector2>::From(size).x;
  EXPECT_GT(width, 8);

  Picture picture = Read();
  EXPECT_NEAR(picture.LitBounds().xMax(), 4 + 100, 2);  // right-aligned in the wrap width
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const std::uint8_t* p = picture.At(x, y);
      EXPECT_TRUE(p[0] == 0 && p[2] == 0) << "not the style's green at " << x << "," << y;
    }
}

}  // namespace
