#pragma once

#include <vector>

#include "art_canvas.hpp"
#include "art_characters.hpp"

namespace quillmoor::tools {

// The monsters and villagers of the levels. They stand on the same figure as the playable
// characters and move through the same pose tables, so each sheet cuts into the same 164
// pictures; what tells them apart at a glance on a phone is the head, the colours and what
// they carry.
enum class Creature {
  Wolf,            // fights close up with its claws
  Ogre,            // fights close up with a club
  Skeleton,        // shoots bone arrows
  Goblin,          // throws spinning bones
  Smith,           // a villager with a hammer
  Miller,          // a villager with a flour sack
  Grandmother,     // a villager with a cane
  Fairy,           // a small winged villager with a wand, of another folder than the others
  Fisherwoman,     // a villager in a headscarf with a fishing rod
  Elder,           // a bearded villager in a long robe with a tall staff
  CharcoalBurner,  // a sooty villager in a wide hat with a shovel
  Miner,           // a stocky, red-bearded villager in a leather cap with a pick
  Peddler,         // a travelling seller in a feathered cap, his pack of wares on his back
};

struct CreatureSheet {
  Creature creature;
  const char* path;  // resource path of the sheet: folder (the character type) and name
};

const std::vector<CreatureSheet>& CreatureSheets();

// One 32x32 picture of a creature, seen from above at three quarters like the tiles.
Picture CreaturePicture(Creature creature, Facing facing, const Pose& pose);

}  // namespace quillmoor::tools
