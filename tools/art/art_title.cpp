#include "art_title.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "art_tiles.hpp"

namespace quillmoor::tools {

Rgba Dither(int x, int y, Rgba a, Rgba b, int percent) {
  static constexpr std::array<int, 16> kBayer = {0, 8,  2, 10, 12, 4, 14, 6,
                                                 3, 11, 1, 9,  15, 7, 13, 5};
  const auto cell = static_cast<std::size_t>(((y & 3) << 2) | (x & 3));
  const int threshold = kBayer[cell];
  return percent * 16 / 100 > threshold ? b : a;
}

std::vector<int> Ridge(ArtRandom& random, int width, int step, int low, int high) {
  std::vector<int> points;
  for (int i = 0; i <= width / step + 1; ++i) points.push_back(random.Between(low, high));
  std::vector<int> heights(static_cast<std::size_t>(width));
  for (int x = 0; x < width; ++x) {
    const auto i = static_cast<std::size_t>(x / step);
    const int t = x % step;
    // smoothstep(t / step) in 1/4096ths
    const int s = (3 * t * t * step - 2 * t * t * t) * 4096 / (step * step * step);
    heights[static_cast<std::size_t>(x)] = points[i] + (points[i + 1] - points[i]) * s / 4096;
  }
  return heights;
}

void Land(Picture& p, const std::vector<int>& ridge, Rgba top, Rgba body) {
  for (int x = 0; x < p.width(); ++x) {
    const int from = std::max(0, ridge[static_cast<std::size_t>(x)]);
    for (int y = from; y < p.height(); ++y) p.Set(x, y, y - from < 1 ? top : body);
  }
}

void Fir(Picture& p, int x, int foot, int h, Rgba c) {
  for (int y = 0; y < h; ++y) {
    const int half = (y + 1) * 2 / 5;
    p.Rect(x - half, foot - h + y, 2 * half + 1, 1, y % 3 == 2 ? Shade(c, 80) : c);
  }
}

namespace {

const Rgba kInk = Hex(0x2A1A14);
const Rgba kClear{0, 0, 0, 0};

// Sky from deep blue at the top to a warm glow at the horizon: plain bands, each dithered into
// the next over the last part of its height.
void Sky(Picture& p, int horizon) {
  const Rgba bands[] = {Hex(0x2E3F7A), Hex(0x3F5A9A), Hex(0x5B7DB8), Hex(0x86A3CC),
                        Hex(0xC6B8C0), Hex(0xF0C88E), Hex(0xF8DCA0)};
  constexpr int kBands = 7;
  for (int y = 0; y < horizon; ++y) {
    // Where y falls between the bands, in hundredths.
    const int at = y * (kBands - 1) * 100 / std::max(1, horizon - 1);
    const int band = std::min(at / 100, kBands - 2);
    const int within = at - band * 100;
    const int mixed = within < 55 ? 0 : (within - 55) * 100 / 45;
    for (int x = 0; x < p.width(); ++x) {
      p.Set(x, y, Dither(x, y, bands[band], bands[band + 1], mixed));
    }
  }
}

void Sun(Picture& p, int cx, int cy, int r) {
  p.Circle(cx, cy, r + 4, Hex(0xFFF0C0, 50));
  p.Circle(cx, cy, r + 2, Hex(0xFFF0C0, 90));
  p.Circle(cx, cy, r, Hex(0xFFF2C8));
  p.Circle(cx - r / 3, cy - r / 3, r / 2, Hex(0xFFFBEA));
}

// A flat-bottomed cloud of a few puffs, lit from above.
void Cloud(Picture& p, ArtRandom& random, int x, int y, int width) {
  Picture cloud(width + 8, 14);
  const int puffs = std::max(2, width / 7);
  for (int i = 0; i < puffs; ++i) {
    const int cx = 4 + (width * i) / std::max(1, puffs - 1);
    const int r = random.Between(3, 5);
    cloud.Ellipse(cx, 9 - r / 2, r + 1, r, Hex(0xF6E4E8));
  }
  cloud.Rect(2, 8, width + 4, 3, Hex(0xF6E4E8));
  // The underside in shadow.
  for (int cy = 0; cy < cloud.height(); ++cy) {
    for (int cx = 0; cx < cloud.width(); ++cx) {
      if (cloud.At(cx, cy).a == 0) continue;
      if (cy >= 9) cloud.Set(cx, cy, Hex(0xD0B4C4));
      if (cy >= 11) cloud.Set(cx, cy, kClear);
    }
  }
  p.Draw(cloud, x, y);
}

// The moor from the horizon down: grass with patches of heather and gorse that grow larger
// toward the front.
void Moor(Picture& p, ArtRandom& random, const std::vector<int>& ridge) {
  const Rgba grass[] = {Hex(0x5E8A3A), Hex(0x6B9A40), Hex(0x557E36)};
  for (int x = 0; x < p.width(); ++x) {
    const int from = ridge[static_cast<std::size_t>(x)];
    for (int y = std::max(0, from); y < p.height(); ++y) {
      const int depth = (y - from) * 100 / std::max(1, p.height() - from);
      // Farther rows are hazier.
      const Rgba base = Mix(random.Pick(grass), Hex(0x8FA88A), std::max(0, 40 - depth));
      p.Set(x, y, y == from ? Shade(base, 120) : base);
    }
  }
  const int patches = p.width() * p.height() / 180;
  for (int i = 0; i < patches; ++i) {
    const int x = random.Below(p.width());
    const int y = random.Between(0, p.height() - 1);
    const int from = ridge[static_cast<std::size_t>(x)];
    if (y <= from + 1) continue;
    const int size = 1 + (y - from) * 4 / std::max(1, p.height() - from);
    const bool gorse = random.Chance(22);
    const Rgba c = gorse ? Hex(0xE2B83C) : random.Chance(50) ? Hex(0x9A5C96) : Hex(0x7E4A80);
    p.Ellipse(x, y, size + 1, std::max(0, size / 2), c);
    if (size > 1) p.Set(x - size / 2, y - 1, Shade(c, 130));
  }
}

// A path of beaten earth from the tower's foot (`x0`, `top`) to the bottom of the picture at
// `x2`, swinging out toward `x1` on the way, wider as it comes nearer.
void Path(Picture& p, ArtRandom& random, int x0, int x1, int x2, int top, int wide) {
  const int rows = p.height() - top;
  for (int y = top; y < p.height(); ++y) {
    const int t = (y - top) * 256 / std::max(1, rows);  // 0 at the tower, 256 at the bottom
    const int u = 256 - t;
    const int cx = (u * u * x0 + 2 * t * u * x1 + t * t * x2) / (256 * 256);
    const int half = 1 + t * t * wide / (256 * 256);
    for (int x = cx - half; x <= cx + half; ++x) {
      const bool edge = x == cx - half || x == cx + half;
      const Rgba earth = random.Chance(20) ? Hex(0xA27E52) : Hex(0xB8915E);
      p.Set(x, y, edge ? Hex(0x7E5E3A) : earth);
    }
    if (half > 3 && random.Chance(30)) {
      p.Set(cx + random.Between(-half + 2, half - 2), y, Hex(0xD8C09A));  // a pebble
    }
  }
}

// A small round pool that holds the sky's colour.
void Pool(Picture& p, int cx, int cy, int rx, int ry) {
  p.Ellipse(cx, cy, rx + 1, ry + 1, Hex(0x4A6A3A));
  p.Ellipse(cx, cy, rx, ry, Hex(0x5B7DB8));
  p.Ellipse(cx, cy + 1, rx - 1, std::max(0, ry - 1), Hex(0x4A6AA8));
  p.Rect(cx - rx / 2, cy - 1, rx / 2, 1, Hex(0xC6D4F0));
  p.Rect(cx + 1, cy + 1, rx / 3, 1, Hex(0xA8BCE4));
}

// The stone tower with a slate cone and a pennant: its body `w` wide and `height` tall, on a
// transparent picture whose bottom row is the tower's foot.
Picture Tower(int w, int height) {
  const int parapet = 3, roof = w + 2;
  Picture t(w + 14, height + roof + 12);
  const int left = 7, right = left + w - 1;
  const int bodyTop = roof + 8 + parapet;
  const int foot = t.height() - 1;
  // The round body: lit from the left, in courses of stone.
  for (int y = bodyTop; y <= foot; ++y) {
    for (int x = left; x <= right; ++x) {
      const int across = (x - left) * 100 / std::max(1, w - 1);
      int light = across < 25 ? 118 : across < 60 ? 100 : across < 85 ? 82 : 66;
      const int course = (y - bodyTop) / 4;
      const bool mortar = (y - bodyTop) % 4 == 3 || (x - left + course * 3) % 7 == 0;
      if (mortar) light -= 16;
      t.Set(x, y, Shade(Hex(0xA49C8E), light));
    }
  }
  // The parapet, a little wider, with its stones above.
  for (int y = bodyTop - parapet; y < bodyTop; ++y) {
    for (int x = left - 1; x <= right + 1; ++x) {
      const int across = (x - left + 1) * 100 / (w + 1);
      t.Set(x, y, Shade(Hex(0xB4AC9E), across < 30 ? 112 : across < 75 ? 96 : 72));
    }
  }
  t.Rect(left - 1, bodyTop, w + 2, 1, Hex(0x5E564C));  // its shadow on the wall
  // The cone of slate over the parapet, and the pennant on its point.
  const int apex = 8, coneFoot = bodyTop - parapet - 1;
  const int mid = left + w / 2;
  for (int y = apex; y <= coneFoot; ++y) {
    const int half = (y - apex) * (w / 2 + 2) / std::max(1, coneFoot - apex);
    for (int x = mid - half; x <= mid + half; ++x) {
      const bool lit = x < mid;
      const bool row = (y - apex) % 3 == 2;
      Rgba slate = lit ? Hex(0x5A6C9E) : Hex(0x3E4C7A);
      if (row) slate = Shade(slate, 80);
      t.Set(x, y, slate);
    }
  }
  t.Rect(mid, 2, 1, apex - 1, kInk);
  t.Triangle(mid + 1, 2, mid + 6, 4, mid + 1, 6, Hex(0xD83A3A));
  t.Set(mid + 1, 2, Hex(0xF07070));
  // An arched window with a warm light, and the door at the foot.
  const int windowY = bodyTop + (foot - bodyTop) / 4;
  t.Rect(mid - 1, windowY, 3, 4, Hex(0xFFD36A));
  t.Set(mid, windowY - 1, Hex(0xFFD36A));
  t.Rect(mid - 1, windowY + 3, 3, 1, Hex(0xE0A040));
  t.Rect(mid - 2, foot - 5, 4, 6, Hex(0x4A3020));
  t.Rect(mid - 1, foot - 6, 2, 1, Hex(0x4A3020));
  t.Set(mid + 1, foot - 2, Hex(0xC8A050));
  t.Outline(kInk);
  return t;
}

// A tree of the levels' kind, `r` the crown's radius, standing on (`x`, `foot`), outlined.
void TitleTree(Picture& p, int x, int foot, int r, Rgba leaves) {
  Picture tree(4 * r + 8, 4 * r + 12);
  const int cx = tree.width() / 2, cy = tree.height() - r - 7;
  Tree(tree, cx, cy, r, leaves);
  tree.Outline(kInk);
  p.Draw(tree, x - cx, foot - tree.height() + 2);
}

void Boulder(Picture& p, int x, int y, int r) {
  Picture rock(2 * r + 6, r + 6);
  const int cx = r + 3, cy = r + 2;
  rock.Ellipse(cx, cy, r, r * 2 / 3, Hex(0x8A867E));
  rock.Ellipse(cx + 1, cy + 1, r - 1, std::max(0, r * 2 / 3 - 1), Hex(0x74706A));
  rock.Ellipse(cx - r / 3, cy - r / 3, r / 2, r / 3, Hex(0xA8A49C));
  rock.Outline(kInk);
  p.Draw(rock, x - cx, y - cy);
}

// The name's letters as shapes: which pixels of a letter's box are ink. Letters stand on row
// 21; small letters are 14 rows high, the capital 22, and the Q's tail hangs below.
using LetterShape = bool (*)(int x, int y);

bool InRing(int x, int y, int w, int top, int h, int holeW, int holeH) {
  // In doubled coordinates about the box's middle, so even sizes stay symmetric.
  const long long dx = 2 * x + 1 - w, dy = 2 * (y - top) + 1 - h;
  const long long outer = dx * dx * h * h + dy * dy * w * w;
  const long long inner = dx * dx * holeH * holeH + dy * dy * holeW * holeW;
  return outer <= 1LL * w * w * h * h && inner > 1LL * holeW * holeW * holeH * holeH;
}

bool LetterQ(int x, int y) {
  if (InRing(x, y, 22, 0, 22, 12, 14)) return true;
  // The tail: a stroke from inside the bowl down and out to the right.
  const int d = (y - 15) - (x - 12);
  return x >= 11 && x <= 23 && y >= 15 && y <= 25 && d >= -1 && d <= 1;
}
bool LetterU(int x, int y) {
  if (y < 8 || y > 21) return false;
  if (x >= 10 && x <= 13) return true;  // the right stem runs to the line
  if (x <= 3 && y <= 15) return true;
  return y > 13 && InRing(x, y, 14, 8, 14, 6, 7);
}
bool LetterI(int x, int y) {
  if (x > 3) return false;
  if (y >= 8 && y <= 21) return true;
  return y >= 2 && y <= 5 && !((x == 0 || x == 3) && (y == 2 || y == 5));
}
bool LetterL(int x, int y) {
  if (x <= 3) return y <= 21 && !(y == 0 && x == 0);
  return x == 4 && y >= 19 && y <= 21;
}
bool LetterM(int x, int y) {
  if (y < 8 || y > 21) return false;
  const bool stem = x <= 3 || (x >= 9 && x <= 12) || (x >= 18 && x <= 21);
  if (stem && y >= 10) return true;
  if (y > 10) return false;
  // Two arches over the stems, their top corners rounded.
  if (y == 8 && (x == 0 || x == 21 || x == 9 || x == 10 || x == 11 || x == 12)) return false;
  return x <= 21;
}
bool LetterO(int x, int y) {
  return y >= 8 && y <= 21 && InRing(x, y, 14, 8, 14, 6, 7);
}
bool LetterR(int x, int y) {
  if (y < 8 || y > 21) return false;
  if (x <= 3) return true;
  if (y > 11) return false;
  if (x <= 8) return !(y == 11 && x >= 6);
  return x == 9 && y >= 9 && y <= 11;
}

struct Letter {
  LetterShape shape;
  int width;
};

}  // namespace

Picture TitleScene(int width, int height) {
  ArtRandom random("title scene " + std::to_string(width) + "x" + std::to_string(height));
  Picture p(width, height);
  const bool tall = height > width;
  const int horizon = height * (tall ? 56 : 58) / 100;
  Sky(p, horizon);
  Sun(p, width * 28 / 100, horizon - height / 14, std::max(6, height / 18));
  for (int i = 0; i < (tall ? 3 : 4); ++i) {
    const int w = random.Between(16, 30);
    const int x = random.Below(std::max(1, width - w)) - 4;
    const int y = random.Between(height / 20, horizon * 55 / 100);
    Cloud(p, random, x, y, w);
  }
  // Two ranges of hills, the far one blue with distance, then the moor.
  Land(p, Ridge(random, width, 24, horizon - height / 8, horizon - height / 22), Hex(0x9AA8C4),
       Hex(0x7A8CB0));
  const std::vector<int> near = Ridge(random, width, 18, horizon - height / 18, horizon - 1);
  Land(p, near, Hex(0x8AA08C), Hex(0x6A866E));
  for (int i = 0; i < width / 14; ++i) {
    const int x = random.Below(width);
    Fir(p, x, near[static_cast<std::size_t>(x)] + 1, random.Between(5, 8), Hex(0x3E5A4E));
  }
  std::vector<int> moor = Ridge(random, width, 32, horizon, horizon + height / 30);
  // The knoll the tower stands on.
  const int towerX = width * 3 / 4, towerW = tall ? 16 : 14;
  const int knoll = towerW * 2;
  for (int x = towerX - knoll; x <= towerX + knoll; ++x) {
    if (x < 0 || x >= width) continue;
    const int d = x - towerX;
    const int rise = (knoll * knoll - d * d) * (height / 22) / (knoll * knoll);
    auto& at = moor[static_cast<std::size_t>(x)];
    at = std::min(at, horizon + 1 - rise);
  }
  Moor(p, random, moor);
  const int foot = moor[static_cast<std::size_t>(towerX)] + 2;
  Pool(p, width * 20 / 100, horizon + (height - horizon) * 30 / 100, width / 11, 3);
  Path(p, random, towerX, width * 22 / 100, width * 48 / 100, foot, width / (tall ? 6 : 9));
  const Picture tower = Tower(towerW, height * (tall ? 16 : 21) / 100);
  p.Draw(tower, towerX - tower.width() / 2, foot - tower.height() + 1);
  // Trees: a few small ones along the far moor, large ones framing the front.
  for (int i = 0; i < 5; ++i) {
    const int x = random.Below(width);
    // None by the tower, nor in the middle, where the menu's buttons stand.
    if (x > towerX - knoll && x < towerX + knoll) continue;
    if (x > width * 30 / 100 && x < width * 70 / 100) continue;
    const int y = moor[static_cast<std::size_t>(x)] + random.Between(2, 6);
    TitleTree(p, x, y, random.Between(3, 4), random.Chance(50) ? Hex(0x2F7A3A) : Hex(0x3A8A42));
  }
  Boulder(p, width * 62 / 100, height * 86 / 100, 5);
  Boulder(p, width * 12 / 100, height * 94 / 100, 7);
  for (int i = 0; i < width / 4; ++i) {
    const int x = random.Below(width);
    const int y = random.Between(horizon + (height - horizon) / 3, height - 1);
    GrassTuft(p, x, y, Hex(0x3E6A2A), Hex(0x8AB85A));
  }
  const int front = tall ? 14 : 13;
  TitleTree(p, width * 4 / 100, height + 4, front, Hex(0x2F8A3A));
  TitleTree(p, width * 93 / 100, height + 6, front + 2, Hex(0x3A9642));
  if (!tall) TitleTree(p, width * 86 / 100, height - height / 8, front - 4, Hex(0x2F7A3A));
  return p;
}

Picture TitleName() {
  const Letter word[] = {{LetterQ, 24}, {LetterU, 14}, {LetterI, 4},  {LetterL, 5}, {LetterL, 5},
                         {LetterM, 22}, {LetterO, 14}, {LetterO, 14}, {LetterR, 10}};
  constexpr int kGap = 2, kMargin = 2, kDepth = 2, kRows = 27;
  int width = 2 * kMargin + kDepth;
  for (const Letter& letter : word) width += letter.width + kGap;
  Picture mask(width, kRows + 2 * kMargin + kDepth);
  int left = kMargin;
  for (const Letter& letter : word) {
    for (int y = 0; y < kRows; ++y) {
      for (int x = 0; x < letter.width; ++x) {
        if (letter.shape(x, y)) mask.Set(left + x, kMargin + y, Hex(0xFFFFFF));
      }
    }
    left += letter.width + kGap;
  }
  const auto ink = [&mask](int x, int y) { return mask.At(x, y).a != 0; };
  Picture p(mask.width(), mask.height());
  // The depth first: the letters' shape again, lower right, in bronze.
  for (int step = kDepth; step >= 1; --step) {
    for (int y = 0; y < mask.height(); ++y) {
      for (int x = 0; x < mask.width(); ++x) {
        if (ink(x, y)) p.Set(x + step, y + step, step == kDepth ? Hex(0x5A3418) : Hex(0x8A5424));
      }
    }
  }
  // Gold, lighter at the top, with a shine along upper edges and a shade along lower ones.
  const Rgba golds[] = {Hex(0xFFF0B0), Hex(0xF8D068), Hex(0xEEB448), Hex(0xD08A2C)};
  for (int y = 0; y < mask.height(); ++y) {
    for (int x = 0; x < mask.width(); ++x) {
      if (!ink(x, y)) continue;
      const int row = y - kMargin;
      Rgba c = golds[std::clamp(row < 8 ? row / 4 : (row - 8) * 3 / 14 + 1, 0, 3)];
      if (!ink(x, y - 1))
        c = Hex(0xFFFBE6);
      else if (!ink(x, y + 1))
        c = Shade(c, 78);
      p.Set(x, y, c);
    }
  }
  p.Outline(kInk);
  return p;
}

Picture MenuButtonFrame(bool pressed) {
  // A plate with a lip below it: raised, the lip shows three rows; pressed, the plate sinks
  // onto it and its light falls from the other side.
  constexpr int kSize = 24;
  Picture p(kSize, kSize);
  const Rgba face = Hex(0xF4ECDC), lit = Hex(0xFFFCF4), shade = Hex(0xB8AC98), lip = Hex(0x8C806E);
  const int faceTop = pressed ? 3 : 1, faceBottom = pressed ? kSize - 3 : kSize - 5;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const int cx = x < 3 ? 3 - x : (x > kSize - 4 ? x - (kSize - 4) : 0);
      const int cy = y < 3 ? 3 - y : (y > kSize - 4 ? y - (kSize - 4) : 0);
      if (cx * cx + cy * cy > 9) continue;
      if (x == 0 || y == 0 || x == kSize - 1 || y == kSize - 1 || cx * cx + cy * cy > 4) {
        p.Set(x, y, kInk);
      } else if (y < faceTop) {
        p.Set(x, y, Shade(lip, 70));  // the hollow the plate sank into
      } else if (y > faceBottom) {
        p.Set(x, y, lip);
      } else if (pressed) {
        const bool topEdge = y <= faceTop + 1 || x <= 2;
        p.Set(x, y, topEdge ? shade : Shade(face, 94));
      } else {
        const bool topEdge = y <= faceTop + 1 || x <= 2;
        const bool bottomEdge = y >= faceBottom - 1 || x >= kSize - 3;
        p.Set(x, y, topEdge ? lit : bottomEdge ? shade : face);
      }
    }
  }
  if (!pressed) p.Rect(4, faceTop + 2, kSize - 8, 1, Hex(0xFFFFFF));  // the shine
  return p;
}

Picture MenuPanelFrame() {
  constexpr int kSize = 24;
  Picture p(kSize, kSize);
  const Rgba wood = Hex(0x8A6440);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const int cx = x < 3 ? 3 - x : (x > kSize - 4 ? x - (kSize - 4) : 0);
      const int cy = y < 3 ? 3 - y : (y > kSize - 4 ? y - (kSize - 4) : 0);
      if (cx * cx + cy * cy > 9) continue;
      const int inset = std::min({x, y, kSize - 1 - x, kSize - 1 - y});
      if (inset == 0 || cx * cx + cy * cy > 4 || inset == 4) {
        p.Set(x, y, kInk);
      } else if (inset <= 3) {
        const int percent = y <= 3 ? 125 : (y >= kSize - 4 ? 75 : 100);
        p.Set(x, y, Shade(wood, percent));
      } else {
        p.Set(x, y, Hex(0x1C1822, 176));  // the scene shows through, dimmed
      }
    }
  }
  for (const int x : {2, 21}) {
    for (const int y : {2, 21}) p.Set(x, y, Hex(0xF0C860));
  }
  return p;
}

}  // namespace quillmoor::tools
