#pragma once

#include "art_canvas.hpp"
#include "art_characters.hpp"

namespace quillmoor::tools {

// Shared between the body drawing and the costumes: a character's colours and proportions.
struct HeroLook {
  Rgba skin, hair;
  Rgba coat, coatDark;  // the torso and the sleeves
  Rgba legs, boots;
  Rgba weapon, weaponDark;
  int headR = 6;      // head radius, pixels
  int drop = 0;       // a short character stands this many pixels lower at the head and chest
  int halfWidth = 6;  // half the torso's width seen from the front
};

// Where the parts of a figure stand in one picture, after the pose's bob.
struct Frame3q {
  Facing facing;  // Left is drawn as Right and mirrored
  int headY, torsoTop, shoulderY;
  int handX, handY;  // the weapon hand
};

const HeroLook& LookOf(Hero hero);

// A thick line: squares of `w` pixels along the way from one point to the other.
void Stroke(Picture& p, int x0, int y0, int x1, int y1, int w, Rgba c);

// The head with its hair or hood, face, hat, horns or beard, for one view.
void DrawHead(Picture& p, Hero hero, const Frame3q& f);
// What is worn over the torso and seen from behind: cape, quiver, mane.
void DrawTorsoExtras(Picture& p, Hero hero, const Frame3q& f);
// The off-hand's load (Red Riding Hood's basket), when the view shows it.
void DrawOffHand(Picture& p, Hero hero, const Frame3q& f);

}  // namespace quillmoor::tools
