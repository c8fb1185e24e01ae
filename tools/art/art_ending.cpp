#include "art_ending.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "art_tiles.hpp"
#include "art_title.hpp"

namespace quillmoor::tools {
namespace {

const Rgba kNightInk = Hex(0x0C0A16);
const Rgba kLight = Hex(0xFFD27A);  // the lantern's light
const Rgba kFlame = Hex(0xFFF6D6);
const Rgba kWindow = Hex(0xFFC45E);

int Distance(int dx, int dy) {
  return static_cast<int>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}

// The sky by night: deep blue at the top to a dusky violet at the horizon, in plain bands each
// dithered into the next over the last part of its height.
void NightSky(Picture& p, int horizon) {
  const Rgba bands[] = {Hex(0x0A0D28), Hex(0x121940), Hex(0x1B2452),
                        Hex(0x282E62), Hex(0x3C3670), Hex(0x57467A)};
  constexpr int kBands = 6;
  for (int y = 0; y < horizon; ++y) {
    const int at = y * (kBands - 1) * 100 / std::max(1, horizon - 1);  // in hundredths of a band
    const int band = std::min(at / 100, kBands - 2);
    const int within = at - band * 100;
    const int mixed = within < 50 ? 0 : (within - 50) * 2;
    for (int x = 0; x < p.width(); ++x) {
      p.Set(x, y, Dither(x, y, bands[band], bands[band + 1], mixed));
    }
  }
}

// Stars, thinning toward the haze of the horizon: most one dim pixel, a few bright ones with a
// small cross of light.
void Stars(Picture& p, ArtRandom& random, int bottom) {
  const int count = p.width() * bottom / 60;
  for (int i = 0; i < count; ++i) {
    const int x = random.Below(p.width());
    const int y = random.Below(std::max(1, bottom));
    if (random.Below(std::max(1, bottom)) < y * 3 / 4) continue;
    const bool bright = random.Chance(10);
    const Rgba c = bright ? Hex(0xFFF8E4) : random.Chance(50) ? Hex(0xB4BCE6) : Hex(0x7A82B4);
    p.Set(x, y, c);
    if (!bright) continue;
    for (const auto& [dx, dy] :
         {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
      p.Blend(x + dx, y + dy, Hex(0xC8D0F4, 110));
    }
  }
}

// A crescent moon with a faint halo: a pale disc with its right side taken away by the sky.
void Moon(Picture& p, int cx, int cy, int r) {
  p.Circle(cx, cy, r + 3, Hex(0xE8E4D0, 22));
  p.Circle(cx, cy, r + 1, Hex(0xE8E4D0, 36));
  Picture moon(2 * r + 3, 2 * r + 3);
  const int c = r + 1;
  moon.Circle(c, c, r, Hex(0xF2ECD2));
  moon.Circle(c - r / 3, c + r / 3, std::max(1, r / 4), Hex(0xD8D0B4));  // a sea
  for (int y = 0; y < moon.height(); ++y) {
    for (int x = 0; x < moon.width(); ++x) {
      if (Distance(x - (c + r / 2 + 1), y - (c - r / 4)) <= r - 1) moon.Set(x, y, {0, 0, 0, 0});
    }
  }
  p.Draw(moon, cx - c, cy - c);
}

// The lantern's light laid over what is drawn: `strongest` percent at the middle, fading to
// nothing at `radius`, in steps dithered into each other so that the pixels stay crisp.
void Glow(Picture& p, int cx, int cy, int radius, int strongest) {
  for (int y = cy - radius; y <= cy + radius; ++y) {
    for (int x = cx - radius; x <= cx + radius; ++x) {
      const int d = Distance(x - cx, y - cy);
      if (d >= radius || x < 0 || y < 0 || x >= p.width() || y >= p.height()) continue;
      const int fall = (radius - d) * 100 / radius;  // 100 at the middle, 0 at the edge
      const int percent = strongest * fall * fall / 10000;
      const Rgba under = p.At(x, y);
      if (under.a == 0) continue;
      const int step = percent / 8 * 8;
      const Rgba low = Mix(under, kLight, step), high = Mix(under, kLight, std::min(100, step + 8));
      p.Set(x, y, Dither(x, y, low, high, (percent - step) * 100 / 8));
    }
  }
}

// The moor by night from the horizon down: dark grass with heather and gorse, hazier far off.
void NightMoor(Picture& p, ArtRandom& random, const std::vector<int>& ridge) {
  const Rgba grass[] = {Hex(0x1B3325), Hex(0x203E2B), Hex(0x172D20)};
  for (int x = 0; x < p.width(); ++x) {
    const int from = ridge[static_cast<std::size_t>(x)];
    for (int y = std::max(0, from); y < p.height(); ++y) {
      const int depth = (y - from) * 100 / std::max(1, p.height() - from);
      const Rgba base = Mix(random.Pick(grass), Hex(0x2C3254), std::max(0, 45 - depth));
      p.Set(x, y, y == from ? Shade(base, 108) : base);
    }
  }
  const int patches = p.width() * p.height() / 150;
  for (int i = 0; i < patches; ++i) {
    const int x = random.Below(p.width());
    const int y = random.Between(0, p.height() - 1);
    const int from = ridge[static_cast<std::size_t>(x)];
    if (y <= from + 1) continue;
    const int size = 1 + (y - from) * 4 / std::max(1, p.height() - from);
    const bool gorse = random.Chance(18);
    const Rgba c = gorse ? Hex(0x6E6A2C) : random.Chance(50) ? Hex(0x4A3058) : Hex(0x3A2648);
    p.Ellipse(x, y, size + 1, std::max(0, size / 2), c);
    if (size > 1) p.Set(x - size / 2, y - 1, Shade(c, 135));
  }
}

// The road from the tower's foot (`x0`, `top`) down to `x1` at the bottom of the picture,
// wider as it comes nearer, its ruts darker than its crown.
void Road(Picture& p, ArtRandom& random, int x0, int x1, int top, int wide) {
  const int rows = std::max(1, p.height() - top);
  for (int y = top; y < p.height(); ++y) {
    const int t = (y - top) * 256 / rows;  // 0 at the tower, 256 at the bottom
    const int cx = x0 + (x1 - x0) * t * t / (256 * 256);
    const int half = 1 + wide * t / 256;
    for (int x = cx - half; x <= cx + half; ++x) {
      const bool edge = x == cx - half || x == cx + half;
      const bool rut = half > 3 && (x == cx - half / 2 || x == cx + half / 2);
      const Rgba earth = random.Chance(18) ? Hex(0x3A2E24) : Hex(0x45372A);
      p.Set(x, y, edge ? Hex(0x231A14) : rut ? Shade(earth, 80) : earth);
    }
  }
}

// A cottage of the village on the moor, `w` wide, standing on `foot`: a dark shape with its
// window lit.
void Cottage(Picture& p, int x, int foot, int w) {
  const int h = std::max(3, w * 2 / 3);
  p.Rect(x, foot - h, w, h, Hex(0x2A2634));
  p.Triangle(x - 1, foot - h, x + w, foot - h, x + w / 2, foot - h - w / 2, Hex(0x1A1826));
  const int win = std::max(1, w / 4);
  p.Rect(x + w / 4, foot - h + h / 3, win, win, kWindow);
  p.Blend(x + w / 4 - 1, foot - h + h / 3, Hex(0xFFC45E, 70));
  p.Rect(x + w - w / 4 - 1, foot - 2, 1, 2, Hex(0x141018));  // the door
}

// The goblins' tower of dark stone, the Lantern of the Moor lit in an open room at its top under
// a small slate roof: its body `w` wide and `height` tall, on a transparent picture whose bottom
// row is the tower's foot. `flameY` is where the flame burns, from the picture's top.
Picture LanternTower(int w, int height, int& flameY) {
  const int roof = w / 2 + 3, room = w / 2 + 2, parapet = 3;
  Picture t(w + 14, height + roof + room + parapet + 6);
  const int left = 7, right = left + w - 1, mid = left + w / 2;
  const int foot = t.height() - 1;
  const int roomTop = roof + 4, bodyTop = roomTop + room + parapet;
  // The round body, lit from above: warmer and lighter toward its top, darker at its sides.
  for (int y = bodyTop; y <= foot; ++y) {
    const int warmth = std::max(0, 55 - (y - bodyTop) * 55 / std::max(1, (foot - bodyTop) / 2));
    for (int x = left; x <= right; ++x) {
      const int across = (x - left) * 100 / std::max(1, w - 1);
      int light = across < 15 || across > 85 ? 70 : across < 35 || across > 65 ? 88 : 100;
      const int course = (y - bodyTop) / 4;
      if ((y - bodyTop) % 4 == 3 || (x - left + course * 3) % 7 == 0) light -= 14;
      t.Set(x, y, Mix(Shade(Hex(0x58566A), light), kLight, warmth * light / 100));
    }
  }
  // The parapet, a little wider, bright under the lantern.
  for (int y = bodyTop - parapet; y < bodyTop; ++y) {
    for (int x = left - 1; x <= right + 1; ++x) {
      const int across = (x - left + 1) * 100 / (w + 1);
      t.Set(x, y, Shade(Hex(0xB09060), across < 20 || across > 80 ? 80 : 104));
    }
  }
  // The lantern room: its light between two dark posts, the flame in the middle.
  t.Rect(left + 1, roomTop, w - 2, room, Hex(0xFFE6A0));
  t.Rect(left + 3, roomTop + 1, w - 6, room - 2, Hex(0xFFF0C0));
  flameY = roomTop + room / 2;
  t.Ellipse(mid, flameY, std::max(1, w / 6), std::max(2, room / 3), kFlame);
  t.Rect(mid, flameY - room / 3 - 1, 1, 1, Hex(0xFFFFFF));
  for (const int x : {left + 1, right - 1}) t.Rect(x, roomTop, 1, room, Hex(0x2A2230));
  t.Rect(left, roomTop + room - 1, w, 1, Hex(0x3A3040));  // the room's sill
  // The roof over it: a slate cone lit from below, its point and a small finial.
  const int apex = 3, roofFoot = roomTop - 1;
  for (int y = apex; y <= roofFoot; ++y) {
    const int half = (y - apex) * (w / 2 + 2) / std::max(1, roofFoot - apex);
    for (int x = mid - half; x <= mid + half; ++x) {
      const bool underside = y >= roofFoot - 1;
      const Rgba slate = underside ? Hex(0x8A6A4A) : x < mid ? Hex(0x363E66) : Hex(0x262C4E);
      t.Set(x, y, (y - apex) % 3 == 2 && !underside ? Shade(slate, 82) : slate);
    }
  }
  t.Rect(mid, 0, 1, apex, Hex(0x9A8A70));
  // A lit window half way down, and the door at the foot.
  const int windowY = bodyTop + (foot - bodyTop) * 2 / 5;
  t.Rect(mid - 1, windowY, 3, 4, kWindow);
  t.Set(mid, windowY - 1, kWindow);
  t.Rect(mid - 2, foot - 5, 4, 6, Hex(0x1A1210));
  t.Rect(mid - 1, foot - 6, 2, 1, Hex(0x1A1210));
  t.Outline(kNightInk);
  return t;
}

// Rays of the lantern's light: short faint strokes out from the flame, eight ways.
void Rays(Picture& p, int cx, int cy, int from, int to) {
  const int ways[][2] = {{1, 0}, {-1, 0}, {0, -1}, {0, 1}, {2, -1}, {-2, -1}, {2, 1}, {-2, 1}};
  for (const auto& way : ways) {
    const int length = way[0] == 0 || way[1] == 0 ? to : to * 4 / 5;
    for (int step = from; step < length; ++step) {
      const int across = std::max(std::abs(way[0]), std::abs(way[1]));
      const int x = cx + way[0] * step / across, y = cy + way[1] * step / across;
      const int fade = 90 - (step - from) * 80 / std::max(1, length - from);
      p.Blend(x, y, Rgba{kLight.r, kLight.g, kLight.b, static_cast<std::uint8_t>(fade)});
    }
  }
}

// A firefly over the moor: a yellow-green dot in a faint halo.
void Firefly(Picture& p, int x, int y) {
  p.Circle(x, y, 1, Hex(0xDCEB7A, 70));
  p.Set(x, y, Hex(0xF0F8A8));
}

// A tree in the dark foreground, `r` its crown's radius, standing on (`x`, `foot`).
void NightTree(Picture& p, int x, int foot, int r) {
  Picture tree(4 * r + 8, 4 * r + 12);
  const int cx = tree.width() / 2, cy = tree.height() - r - 7;
  Tree(tree, cx, cy, r, Hex(0x2A6A3A));
  NightTint(tree);
  tree.Outline(kNightInk);
  p.Draw(tree, x - cx, foot - tree.height() + 2);
}

}  // namespace

Picture EndingScene(int width, int height) {
  ArtRandom random("ending scene " + std::to_string(width) + "x" + std::to_string(height));
  Picture p(width, height);
  const bool tall = height > width;
  const int horizon = height * (tall ? 46 : 60) / 100;
  NightSky(p, horizon);
  Stars(p, random, horizon);
  if (tall) {
    Moon(p, width * 72 / 100, height * 16 / 100, 6);
  } else {
    Moon(p, width * 44 / 100, height * 21 / 100, 7);
  }
  // The far hills, blue-black under the night, with their firs.
  Land(p, Ridge(random, width, 24, horizon - height / (tall ? 14 : 9), horizon - height / 24),
       Hex(0x2E3660), Hex(0x1E2446));
  const std::vector<int> near = Ridge(random, width, 18, horizon - height / 20, horizon - 1);
  Land(p, near, Hex(0x2A3A4E), Hex(0x1A2836));
  for (int i = 0; i < width / 12; ++i) {
    const int x = random.Below(width);
    Fir(p, x, near[static_cast<std::size_t>(x)] + 1, random.Between(5, 8), Hex(0x101A26));
  }
  // The moor, with the knoll the tower stands on.
  std::vector<int> moor = Ridge(random, width, 32, horizon, horizon + height / 30);
  const int towerX = tall ? width / 2 : width * 24 / 100, towerW = tall ? 16 : 14;
  const int knoll = towerW * 2;
  for (int x = towerX - knoll; x <= towerX + knoll; ++x) {
    if (x < 0 || x >= width) continue;
    const int d = x - towerX;
    const int rise = (knoll * knoll - d * d) * (height / 24) / (knoll * knoll);
    auto& at = moor[static_cast<std::size_t>(x)];
    at = std::min(at, horizon + 1 - rise);
  }
  NightMoor(p, random, moor);
  const auto ground = [&moor](int x) { return moor[static_cast<std::size_t>(x)]; };
  // The village on the moor, its windows lit again.
  const int cottages[][2] = {{7, 9}, {14, 7}, {38, 7}, {46, 10}, {62, 7}, {85, 9}, {92, 7}};
  for (const auto& [at, w] : cottages) {
    const int x = width * at / 100;
    if (std::abs(x - towerX) < knoll + 4) continue;
    Cottage(p, x, ground(std::clamp(x, 0, width - 1)) + 3, tall ? w - 2 : w);
  }
  const int foot = ground(towerX) + 2;
  Road(p, random, towerX, tall ? width * 36 / 100 : width * 40 / 100, foot,
       width / (tall ? 7 : 10));
  int flameY = 0;
  const Picture tower = LanternTower(towerW, height * (tall ? 12 : 24) / 100, flameY);
  const int towerTop = foot - tower.height() + 1;
  const int flameX = towerX - tower.width() / 2 + 7 + towerW / 2;
  flameY += towerTop;
  // The light falls wide over the moor and the sky, then the tower stands in it.
  Glow(p, flameX, flameY, tall ? 76 : 92, 62);
  p.Draw(tower, towerX - tower.width() / 2, towerTop);
  Glow(p, flameX, flameY, towerW, 40);
  Rays(p, flameX, flameY, towerW / 2 + 3, towerW + 10);
  for (int i = 0; i < width / 14; ++i) {
    const int x = random.Below(width);
    const int y = random.Between(horizon + (height - horizon) / 5, height - 1);
    Firefly(p, x, y);
  }
  for (int i = 0; i < width / 5; ++i) {
    const int x = random.Below(width);
    const int y = random.Between(horizon + (height - horizon) / 3, height - 1);
    GrassTuft(p, x, y, Hex(0x10241A), Hex(0x2E5236));
  }
  NightTree(p, width * 3 / 100, height + 5, tall ? 12 : 13);
  NightTree(p, width * (tall ? 96 : 94) / 100, height + 6, tall ? 13 : 15);
  return p;
}

}  // namespace quillmoor::tools
