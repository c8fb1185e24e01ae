#include "art_app_icon.hpp"

#include <algorithm>
#include <iostream>

#include "art_characters.hpp"
#include "base/files.hpp"
#include "engine/image.hpp"

namespace quillmoor::tools {
namespace {

const Rgba kInk = Hex(0x2A1A14);
const Rgba kClear{0, 0, 0, 0};

// The icon's art is 64 pixels a side: 192 is three times that and 512 eight times.
constexpr int kArt = 64;

// Dusk over the moor: the sky's bands down to a warm horizon, a low sun, a far blue ridge, and
// the moor's grass with heather in front.
Picture Moor() {
  Picture p(kArt, kArt);
  const Rgba sky[] = {Hex(0x2E3F7A), Hex(0x3F5A9A), Hex(0x5B7DB8),
                      Hex(0x86A3CC), Hex(0xC6B8C0), Hex(0xF0C88E)};
  constexpr int kHorizon = 42;
  // An ordered dither over the lower half of each band into the next.
  static constexpr int kBayer[4][4] = {
      {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  constexpr int kBand = kHorizon / 5;
  for (int y = 0; y < kHorizon; ++y) {
    const int band = std::min(y / kBand, 4);
    const int within = (y - band * kBand) * 32 / kBand - 16;  // -16 .. 15: the lower half above 0
    for (int x = 0; x < kArt; ++x) {
      p.Set(x, y, within > kBayer[y % 4][x % 4] ? sky[band + 1] : sky[band]);
    }
  }
  p.Circle(15, 35, 7, Hex(0xFFF0C0, 90));
  p.Circle(15, 35, 5, Hex(0xFFF2C8));
  for (int x = 0; x < kArt; ++x) {
    // The far ridge: a long low swell.
    const int d = x - 44;
    const int ridge = 37 + d * d / 200;
    for (int y = ridge; y < kHorizon + 2; ++y)
      p.Set(x, y, y == ridge ? Hex(0x9AA8C4) : Hex(0x7A8CB0));
  }
  const Rgba grass[] = {Hex(0x5E8A3A), Hex(0x6B9A40), Hex(0x557E36)};
  ArtRandom random("app icon");
  for (int y = kHorizon; y < kArt; ++y) {
    for (int x = 0; x < kArt; ++x) {
      const Rgba c = random.Chance(70) ? grass[1] : random.Pick(grass);
      p.Set(x, y, y == kHorizon ? Shade(grass[1], 120) : c);
    }
  }
  for (int i = 0; i < 40; ++i) {
    const int x = random.Below(kArt), y = random.Between(kHorizon + 2, kArt - 1);
    const Rgba c = random.Chance(25)   ? Hex(0xE2B83C)
                   : random.Chance(50) ? Hex(0x9A5C96)
                                       : Hex(0x7E4A80);
    p.Rect(x, y, 1 + (y - kHorizon) / 8, 1, c);
  }
  return p;
}

// The heroine facing the player, each of her pixels made `scale` pixels a side, her feet on
// row `foot`, in the middle across.
void DrawHeroine(Picture& p, int scale, int foot) {
  const Picture hero = HeroPicture(Hero::RedRidingHood, Facing::Down, Pose{});
  // Where her opaque pixels stand in her picture.
  int left = hero.width(), right = -1, bottom = -1;
  for (int y = 0; y < hero.height(); ++y) {
    for (int x = 0; x < hero.width(); ++x) {
      if (hero.At(x, y).a == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      bottom = std::max(bottom, y);
    }
  }
  const int x0 = (p.width() - (left + right + 1) * scale) / 2;
  const int y0 = foot - (bottom + 1) * scale;
  for (int y = 0; y < hero.height(); ++y) {
    for (int x = 0; x < hero.width(); ++x) {
      const Rgba c = hero.At(x, y);
      if (c.a == 0) continue;
      for (int dy = 0; dy < scale; ++dy) {
        for (int dx = 0; dx < scale; ++dx) p.Blend(x0 + x * scale + dx, y0 + y * scale + dy, c);
      }
    }
  }
}

}  // namespace

Picture AppIcon(bool maskable) {
  Picture p = Moor();
  if (maskable) {
    // A launcher may cut the icon to a circle four fifths as wide: she stands well inside it.
    DrawHeroine(p, 1, 45);
    return p;
  }
  DrawHeroine(p, 2, 60);
  // Round corners with an ink rim: the shape of an icon on any home screen.
  constexpr int kRadius = 10;
  for (int y = 0; y < kArt; ++y) {
    for (int x = 0; x < kArt; ++x) {
      const int cx = std::max({kRadius - x, x - (kArt - 1 - kRadius), 0});
      const int cy = std::max({kRadius - y, y - (kArt - 1 - kRadius), 0});
      const int d = cx * cx + cy * cy;
      if (d > kRadius * kRadius) {
        p.Set(x, y, kClear);
      } else if (d > (kRadius - 1) * (kRadius - 1) || x == 0 || y == 0 || x == kArt - 1 ||
                 y == kArt - 1) {
        p.Set(x, y, kInk);
      }
    }
  }
  return p;
}

Picture Enlarged(const Picture& picture, int factor) {
  Picture out(picture.width() * factor, picture.height() * factor);
  for (int y = 0; y < out.height(); ++y) {
    for (int x = 0; x < out.width(); ++x) out.Set(x, y, picture.At(x / factor, y / factor));
  }
  return out;
}

bool WriteAppIcons(const std::string& out) {
  const struct {
    const char* name;
    bool maskable;
    int size;
  } icons[] = {{"quillmoor-192.png", false, 192},
               {"quillmoor-512.png", false, 512},
               {"quillmoor-maskable-512.png", true, 512}};
  const std::string folder = out + "/" + kAppIconFolder;
  if (!platform::Files::CreateFolder(folder)) {
    std::cerr << "draw-art: cannot make " << folder << "\n";
    return false;
  }
  for (const auto& icon : icons) {
    const Picture picture = Enlarged(AppIcon(icon.maskable), icon.size / 64);
    const std::string path = folder + "/" + icon.name;
    if (!platform::Image::SavePng(path, picture.width(), picture.height(), picture.pixels())) {
      std::cerr << "draw-art: cannot write " << path << "\n";
      return false;
    }
    std::cout << path << ": the icon, " << icon.size << " pixels a side\n";
  }
  return true;
}

}  // namespace quillmoor::tools
