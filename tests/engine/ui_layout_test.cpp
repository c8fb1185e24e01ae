/*
 * Checks how canvas elements are sized, placed, scrolled, clicked and drawn, by comparing exact
 * rectangles with numbers worked out by hand. The fixture joins an engine to a backend that
 * records what is drawn, and its helpers build one canvas with elements under it. Tests that only
 * read geometry call the layout pass directly, while those that feed input or look at recorded
 * sprites run a whole engine frame, since the frame is what takes the input and draws. Positions
 * and sizes must be set before that pass or frame for the results to show them.
 */
#include "engine/ui_layout.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"
#include "support/recording_backend.hpp"

namespace quillmoor::platform {
namespace {

// A canvas on a screen of a chosen size, with elements added by the tests.
class UiLayoutTest : public ::testing::Test {
 protected:
  // The canvas is made on the first call and the same one is returned from then on, so a test can
  // call this wherever it needs the root.
  Object& Canvas() {
    if (!canvas_) {
      canvas_ = &engine.CreateObject("Canvas");
      // The qualified name is needed because inside the fixture and its tests plain Canvas means
      // this method, which hides the component type.
      canvas_->AddComponent<platform::Canvas>();
    }
    return *canvas_;
  }
  // With all anchors and offsets at zero, an element starts at its parent's top left corner, so a
  // test that later sets anchoredPosition gives a plain offset from there, y growing downwards.
  Object& Element(Object& parent, const std::string& name, Vec2 size) {
    Object& o = parent.AddChild(name);
    o.AddComponent<RectTransform>().Place({0, 0}, {0, 0}, {0, 0}, size);
    return o;
  }
  // One frame exactly one fixed step long. Each pushed input event gets its own call in the drag
  // test, so that a press, a move and a release are seen in separate frames.
  void Step() { engine.Frame(GameClock::kFixedStepMicros); }

  // Declared before the engine, which keeps a pointer to it: members are destroyed in reverse
  // order, so the backend outlives the engine.
  testing::RecordingBackend backend;
  Engine engine{&backend};

 private:
  // Not owned: the engine holds the object, and no test destroys the canvas, so the pointer stays
  // good for the whole test.
  Object* canvas_ = nullptr;
};

TEST_F(UiLayoutTest, AnObjectScaleGrowsTheElementAboutItsPivotWithWhatIsInside) {
  backend.screen.size = {2560, 1440};  // a canvas scale of 2
  Object& box = Element(Canvas(), "box", {100, 50});
  auto& rect = *box.GetComponent<RectTransform>();
  rect.Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50});
  box.transform.scale = {1.5f, 1.5f};
  // The size is 100x50 units x 1.5 x 2 = 300x150 pixels. The pivot is the middle, so the box grows
  // evenly around the screen's centre at (1280, 720).
  EXPECT_EQ(rect.ScreenRect(), (Rect{1280 - 150, 720 - 75, 300, 150}));
  Object& inner = Element(box, "inner", {10, 10});
  inner.GetComponent<RectTransform>()->anchoredPosition = {20, 0};
  // 20 units of the box are 20 x 1.5 x 2 screen pixels from its corner.
  EXPECT_EQ(inner.GetComponent<RectTransform>()->ScreenRect(), (Rect{1130 + 60, 645, 30, 30}));
  // The box's 1.5 times the canvas's 2; the inner element has no scale of its own.
  EXPECT_EQ(inner.GetComponent<RectTransform>()->UnitScale(false), (Vec2{3, 3}));
}

TEST_F(UiLayoutTest, AGroupPlacesShownChildrenInOrderAndFitsAroundThem) {
  Object& row = Element(Canvas(), "row", {0, 0});
  auto& group = row.AddComponent<LayoutGroup>();
  group.axis = LayoutGroup::Axis::Horizontal;
  group.spacing = 4;
  group.padding = 10;
  group.fitContent = true;
  Element(row, "a", {30, 20});
  // Hidden and far larger than the rest, so any room given to it would show at once in the row's
  // size.
  Element(row, "hidden", {500, 500}).SetActive(false);
  Object& b = Element(row, "b", {40, 60});
  b.transform.scale = {2, 1};
  Element(row, "c", {10, 10});
  Ui::Layout(Canvas());
  // The width is 148: padding at both ends, a gap between each two shown children, and b counted
  // at its scaled width of 40 x 2 = 80. The height is the tallest shown child, 60, plus padding on
  // both sides.
  EXPECT_EQ(row.GetComponent<RectTransform>()->sizeDelta,
            (Vec2{10 + 30 + 4 + 80 + 4 + 10 + 10, 10 + 60 + 10}));
  EXPECT_EQ(b.GetComponent<RectTransform>()->anchoredPosition, (Vec2{44, 10}));
  // Index 3 because the hidden child still counts among the children, though it takes no place. c
  // starts after b: 44 + 80 + 4 = 128.
  EXPECT_EQ(row.child(3)->GetComponent<RectTransform>()->anchoredPosition, (Vec2{128, 10}));
}

TEST_F(UiLayoutTest, AColumnStretchesItsEntriesAcrossAndScrollsNoFurtherThanItsContent) {
  Object& column = Element(Canvas(), "column", {200, 100});
  auto& group = column.AddComponent<LayoutGroup>();
  group.stretchAcross = true;
  group.padding = 5;
  for (int i = 0; i < 4; ++i) Element(column, "entry" + std::to_string(i), {0, 40});
  Ui::Layout(Canvas());
  // Four entries of 40 and padding of 5 at both ends make 170. The column itself is 100 long,
  // which leaves 70 to scroll.
  EXPECT_FLOAT_EQ(group.ContentLength(), 170);
  EXPECT_FLOAT_EQ(group.MaxScroll(), 70);
  // The entries were made 0 wide; stretching gives them the column's 200 less padding on both
  // sides, 190. The second starts at 5 + 40 = 45.
  EXPECT_EQ(column.child(1)->GetComponent<RectTransform>()->ScreenRect(), (Rect{5, 45, 190, 40}));
  // A scroll beyond the end may be written; the next layout pass brings it back to the maximum and
  // shifts the children by it, so the first one lands at 5 - 70 = -65.
  group.scroll = 500;
  Ui::Layout(Canvas());
  EXPECT_FLOAT_EQ(group.scroll, 70);
  EXPECT_FLOAT_EQ(column.child(0)->GetComponent<RectTransform>()->anchoredPosition.y, -65);
  // Fewer entries than fit: nothing to scroll.
  for (int i = 1; i < 4; ++i) column.child(static_cast<std::size_t>(i))->SetActive(false);
  // One entry is left, 5 + 40 + 5 = 50 long in a column of 100. The limit is then 0 and not -50,
  // and the earlier scroll of 70 is pulled back to it.
  Ui::Layout(Canvas());
  EXPECT_FLOAT_EQ(group.scroll, 0);
}

TEST_F(UiLayoutTest, AFittedWindowKeepsItsDesignAtEveryScreenAndFillsTheRoomyAxis) {
  struct Case {
    Vec2 screen;
    float pixelsPerUnit;  // screen pixels per unit of the window
    Vec2 size;            // the window's size in units
  };
  // Upright phones are bound by their width, screens held sideways by their height.
  const Case cases[] = {
      // Upright, the canvas counts 720 reference pixels across.
      {{390, 844}, 390.0f / 720.0f * (704.0f / 680.0f), {680, 0}},
      {{1280, 720}, 704.0f / 680.0f, {0, 680}},
      {{2400, 1080}, 1.5f * 704.0f / 680.0f, {0, 680}},
  };
  // The same canvas serves every case, so its scale has to follow the changed screen size at the
  // next layout. On 1280x720 the 680 units of the window cover 704 of 720 pixels; on 2400x1080 the
  // canvas scale is 1080 / 720 = 1.5 and they cover 1056 of 1080.
  for (const Case& c : cases) {
    backend.screen.size = c.screen;
    Object& window = Element(Canvas(), "window", {1, 1});
    window.AddComponent<ScaleToFit>();
    Ui::Layout(Canvas());
    const auto& rect = *window.GetComponent<RectTransform>();
    EXPECT_NEAR(rect.UnitScale(true).x, c.pixelsPerUnit, 1e-3) << c.screen.x;
    // A size of 0 in the table means that axis is not compared: it is the roomy one, whose length
    // depends on the screen's shape.
    if (c.size.x > 0) {
      EXPECT_FLOAT_EQ(rect.sizeDelta.x, c.size.x);
    }
    if (c.size.y > 0) {
      EXPECT_FLOAT_EQ(rect.sizeDelta.y, c.size.y);
    }
    const Rect screen = rect.ScreenRect();
    EXPECT_GE(screen.x, 0);
    EXPECT_GE(screen.y, 0);
    EXPECT_LE(screen.x + screen.w, c.screen.x + 0.01f);
    EXPECT_LE(screen.y + screen.h, c.screen.y + 0.01f);
    // Each case adds a fresh window, so the old one is destroyed and a frame is run before the
    // next is laid out.
    window.Destroy();
    Step();
  }
}

TEST_F(UiLayoutTest, AFingerDragsAListAndTheMouseDragsASurfaceThatStaysInView) {
  Object& list = Element(Canvas(), "list", {300, 100});
  auto& group = list.AddComponent<LayoutGroup>();
  group.axis = LayoutGroup::Axis::Horizontal;
  list.AddComponent<ScrollView>();
  for (int i = 0; i < 10; ++i) Element(list, "entry" + std::to_string(i), {100, 100});
  Ui::Layout(Canvas());
  Input& input = engine.input();
  input.PushTouchDown(3, {250, 50});
  Step();
  input.PushTouchMove(3, {100, 50});
  Step();
  // The content follows the finger: moving 150 to the left, from 250 to 100, scrolls 150 forward.
  EXPECT_FLOAT_EQ(group.scroll, 150);
  input.PushTouchUp(3, {0, 50});
  Step();
  // The place where the finger lifts counts as its last move, so the drag ends at 250 - 0 = 250.
  EXPECT_FLOAT_EQ(group.scroll, 250);
  input.PushTouchDown(4, {250, 50});
  Step();
  input.PushTouchMove(4, {250 - 5000, 50});
  Step();
  // Ten entries of 100 in a list 300 wide leave 1000 - 300 = 700 to scroll, however far the finger
  // goes.
  EXPECT_FLOAT_EQ(group.scroll, 700) << "no further than the last entry";
  input.PushTouchUp(4, {0, 50});
  Step();

  // This scroll view has no layout group, so the drag moves its child itself, and along both axes:
  // from (450, 50) to (420, 70) is (-30, 20).
  Object& view = Element(Canvas(), "view", {200, 200});
  view.GetComponent<RectTransform>()->anchoredPosition = {400, 0};
  view.AddComponent<ScrollView>();
  Object& surface = Element(view, "surface", {600, 600});
  input.PushMouseDown({450, 50});
  Step();
  input.PushMouseMove({420, 70});
  Step();
  EXPECT_EQ(surface.GetComponent<RectTransform>()->anchoredPosition, (Vec2{-30, 20}));
  input.PushMouseMove({2000, 70});
  Step();
  // The surface's left edge stops at the middle of the view.
  EXPECT_FLOAT_EQ(surface.GetComponent<RectTransform>()->anchoredPosition.x, 100);
  input.PushMouseUp({2000, 70});
  Step();
  // The button is up by now, so this move must leave the surface where it was.
  input.PushMouseMove({0, 0});
  Step();
  EXPECT_FLOAT_EQ(surface.GetComponent<RectTransform>()->anchoredPosition.x, 100);
}

TEST_F(UiLayoutTest, AMaskHidesTheButtonsOutsideIt) {
  Object& view = Element(Canvas(), "view", {100, 100});
  view.AddComponent<RectMask>();
  Object& inside = Element(view, "inside", {50, 50});
  Object& outside = Element(view, "outside", {50, 50});
  outside.GetComponent<RectTransform>()->anchoredPosition = {150, 0};
  int clicks = 0;
  // The two buttons add different amounts, so the total tells which were clicked: 1 is the inside
  // one alone, 101 would be both.
  inside.AddComponent<Button>().onClick = [&clicks] { clicks += 1; };
  outside.AddComponent<Button>().onClick = [&clicks] { clicks += 100; };
  auto& canvas = *Canvas().GetComponent<platform::Canvas>();
  // The second point lies within the outside button, which spans 150 to 200 across, but beyond the
  // mask's width of 100.
  for (Vec2 at : {Vec2{25, 25}, Vec2{175, 25}}) {
    canvas.PointerDown(at);
    canvas.PointerUp(at);
  }
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiLayoutTest, AFramedPictureKeepsItsCornersAndStretchesItsMiddle) {
  auto image = std::make_shared<Image>(
      12, 12, std::vector<std::uint8_t>(std::size_t{12} * 12 * 4, 255), "f");
  Object& frame = Element(Canvas(), "frame", {200, 100});
  auto& picture = frame.AddComponent<UiImage>();
  picture.sprite.image = image;
  picture.sprite.rect = {0, 0, 12, 12};
  picture.sprite.name = "frame";
  picture.border = {4, 4, 4, 4};
  picture.borderScale = 3;  // a corner of 4 pixels is 12 units
  Step();
  const auto& drawn = backend.screen.sprites;
  // Nine pieces, row by row from the top left: 0 is the first corner, 4 the middle and 8 the last
  // corner. With 12 units of border on each side the middle is 200 - 24 = 176 by 100 - 24 = 76.
  ASSERT_EQ(drawn.size(), 9u);
  EXPECT_EQ(drawn[0].destination, (Rect{0, 0, 12, 12}));
  EXPECT_EQ(drawn[4].destination, (Rect{12, 12, 176, 76}));
  EXPECT_EQ(drawn[8].destination, (Rect{188, 88, 12, 12}));
}

// A plain picture of that size, for the drawing tests.
Sprite Picture(int w, int h, const std::string& name) {
  // The sprite takes in the whole image, and the name given here is how the tests tell the drawn
  // pictures apart.
  Sprite sprite;
  sprite.image = std::make_shared<Image>(
      w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 4), 255), name);
  sprite.rect = {0, 0, w, h};
  sprite.name = name;
  return sprite;
}

// One row of the fitting table; the first field is printed when its row fails.
struct FitCase {
  const char* what;
  ImageFit fit;
  PixelRect picture;
  Rect screen;
  Rect expected;
};

TEST(UiImageFit, PicturesKeepTheirShapeAtAWholeScaleCentredOnTheirRectangle) {
  // Cover rounds the scale up to a whole number: 1280 / 288 is about 4.4, so 5 gives 1440x810,
  // placed at (1280 - 1440) / 2 = -80 and (720 - 810) / 2 = -45. Contain rounds down: 150 / 33 is
  // about 4.5, so 4 gives 540x132. Only a picture too large for its rectangle gets a fraction, as
  // 200x100 in 100x100 is halved.
  const FitCase cases[] = {
      {"cover, sideways",
       ImageFit::Cover,
       {0, 0, 288, 162},
       {0, 0, 1280, 720},
       {-80, -45, 1440, 810}},
      {"cover, exactly a whole scale",
       ImageFit::Cover,
       {0, 0, 144, 256},
       {0, 0, 576, 1024},
       {0, 0, 576, 1024}},
      {"cover, a wide picture upright",
       ImageFit::Cover,
       {0, 0, 288, 162},
       {0, 0, 390, 844},
       {-669, -64, 1728, 972}},
      {"cover, a rectangle smaller than the picture",
       ImageFit::Cover,
       {0, 0, 288, 162},
       {0, 0, 100, 50},
       {-94, -56, 288, 162}},
      {"contain, rounded down",
       ImageFit::Contain,
       {0, 0, 135, 33},
       {290, 135, 700, 150},
       {370, 144, 540, 132}},
      {"contain, a picture larger than the rectangle",
       ImageFit::Contain,
       {0, 0, 200, 100},
       {0, 0, 100, 100},
       {0, 25, 100, 50}},
      {"stretch", ImageFit::Stretch, {0, 0, 10, 10}, {5, 5, 30, 20}, {5, 5, 30, 20}},
  };
  for (const FitCase& c : cases) {
    EXPECT_EQ(UiImage::Fitted(c.fit, c.picture, c.screen), c.expected) << c.what;
  }
}

TEST_F(UiLayoutTest, ACoveringPictureIsCutAtItsRectangleAndTheLimitIsGivenBack) {
  Object& box = Element(Canvas(), "box", {200, 100});
  box.GetComponent<RectTransform>()->anchoredPosition = {100, 100};
  auto& cover = box.AddComponent<UiImage>();
  cover.sprite = Picture(10, 10, "scene");
  cover.fit = ImageFit::Cover;  // 20 times: 200x200, overflowing above and below
  Object& after = Element(Canvas(), "after", {10, 10});
  after.AddComponent<UiImage>().sprite = Picture(10, 10, "after");
  Step();
  const auto& drawn = backend.screen.sprites;
  ASSERT_EQ(drawn.size(), 2u);
  // The destination is the whole 200x200 picture, centred on the box: 100 + (100 - 200) / 2 = 50
  // down. The overflow is cut by the clip, which is the box's own rectangle, and the sprite drawn
  // next must carry none.
  EXPECT_EQ(drawn[0].destination, (Rect{100, 50, 200, 200}));
  EXPECT_EQ(drawn[0].clip, (Rect{100, 100, 200, 100}));
  EXPECT_FALSE(drawn[1].clip.has_value());
}

TEST_F(UiLayoutTest, AHeldButtonShowsItsPressedPictureUntilItIsLetGo) {
  Object& plate = Element(Canvas(), "plate", {100, 100});
  plate.AddComponent<UiImage>().sprite = Picture(4, 4, "up");
  auto& button = plate.AddComponent<Button>();
  button.pressedSprite = Picture(4, 4, "down");
  button.pressedDepth = 6;
  Element(plate, "caption", {50, 20}).AddComponent<UiImage>().sprite = Picture(4, 4, "caption");
  Object& plain = Element(Canvas(), "plain", {100, 100});
  plain.GetComponent<RectTransform>()->anchoredPosition = {200, 0};
  plain.AddComponent<UiImage>().sprite = Picture(4, 4, "plain");
  plain.AddComponent<Button>();
  auto& canvas = *Canvas().GetComponent<platform::Canvas>();
  // Runs a frame and lists the sprites in drawing order, a parent before its children. It has to
  // come before captionTop, which reads the caption as the second sprite of the recorded frame.
  const auto shown = [this] {
    Step();
    std::string names;
    for (const auto& d : backend.screen.sprites) names += d.sprite + " ";
    return names;
  };
  const auto captionTop = [this] { return backend.screen.sprites[1].destination.y; };
  EXPECT_EQ(shown(), "up caption plain ");
  EXPECT_EQ(captionTop(), 0.0f);
  canvas.PointerDown({50, 50});
  EXPECT_TRUE(button.held());
  EXPECT_EQ(shown(), "down caption plain ");
  EXPECT_EQ(captionTop(), 6.0f);  // sunk with the plate
  canvas.PointerUp({500, 500});   // let go beside it: no click, and no longer held
  EXPECT_EQ(shown(), "up caption plain ");
  EXPECT_EQ(captionTop(), 0.0f);
  canvas.PointerDown({250, 50});  // one without a pressed picture keeps its own
  EXPECT_EQ(shown(), "up caption plain ");
  canvas.PointerUp({250, 50});
}

TEST_F(UiLayoutTest, AWhollyTransparentLabelIsNotDrawnButKeepsItsText) {
  Object& title = Element(Canvas(), "title", {300, 80});
  auto& label = title.AddComponent<Label>();
  label.text = "Name";
  label.color.a = 0.0f;
  Step();
  EXPECT_TRUE(backend.screen.texts.empty());
  // The text list goes by what is shown in the tree, not by colour, so a label with zero alpha is
  // still in it.
  EXPECT_EQ(Ui::VisibleTexts(Canvas()), std::vector<std::string>{"Name"});
}

// A label with a shadow draws it first, under the text and a little down and to the right;
// without one (the default) only the text is drawn.
TEST(LabelShadow, IsDrawnUnderTheTextOffsetDownAndRight) {
  testing::RecordingRenderer screen;
  Label label;
  label.text = "6";
  label.fontSize = 28;
  const Rect box{100, 50, 72, 72};
  label.Draw(screen, box, 1.0f);
  ASSERT_EQ(screen.texts.size(), 1u);
  EXPECT_EQ(screen.texts[0].box, box);

  // Nothing here runs a frame, and the recorder keeps adding to its list, so the first drawing is
  // removed before the next is counted.
  screen.texts.clear();
  const Color dark{0.1f, 0.1f, 0.1f, 0.9f};
  label.shadow = dark;
  label.Draw(screen, box, 1.5f);
  ASSERT_EQ(screen.texts.size(), 2u);
  EXPECT_EQ(screen.texts[0].color, dark);
  EXPECT_EQ(screen.texts[0].box, (Rect{103, 53, 72, 72}));  // 28 x 1.5 / 14
  EXPECT_EQ(screen.texts[1].color, label.color);
  EXPECT_EQ(screen.texts[1].box, box);
  EXPECT_EQ(screen.texts[0].pixelSize, screen.texts[1].pixelSize);
}

}  // namespace
}  // namespace quillmoor::platform
