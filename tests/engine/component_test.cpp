#include "engine/component.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "engine/engine.hpp"
#include "engine/object.hpp"

namespace quillmoor::platform {
namespace {

class Creature : public ComponentOf<Creature> {
 public:
  int legs = 4;
};
class Spider : public ComponentOf<Spider, Creature> {
 public:
  int eyes = 8;
};
// Below a base, without ComponentOf: its Clone() is the base's, which would copy a Creature.
class Forgotten : public Creature {
 public:
  int wings = 2;
};
// Writing its own Clone() is fine too.
class HandWritten : public Creature {
 public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<HandWritten>(*this); }
};

static_assert(ClonesItself<Creature>);
static_assert(ClonesItself<Spider>);
static_assert(ClonesItself<HandWritten>);
static_assert(!ClonesItself<Forgotten>, "AddComponent<Forgotten> must not compile");

TEST(ComponentOf, ACopyOfATemplateBelowAnotherComponentIsOfItsOwnClass) {
  Engine engine;
  Object& original = engine.CreateObject("Spider");
  original.SetActive(false);
  auto& spider = original.AddComponent<Spider>();
  spider.legs = 7;
  spider.eyes = 6;
  Object& copy = engine.Instantiate(original, nullptr, {0, 0, 0});
  const Spider* copied = copy.GetComponent<Spider>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->legs, 7);
  EXPECT_EQ(copied->eyes, 6);
}

}  // namespace
}  // namespace quillmoor::platform
