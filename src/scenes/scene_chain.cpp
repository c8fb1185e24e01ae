#include "scenes/scene_chain.hpp"

#include "engine/camera.hpp"
#include "engine/drawable.hpp"
#include "engine/engine.hpp"
#include "engine/grid.hpp"
#include "engine/resources.hpp"
#include "engine/tilemap.hpp"
#include "entities/attack.hpp"
#include "entities/door.hpp"
#include "entities/grid_manager.hpp"
#include "entities/interactible.hpp"
#include "entities/level_generator.hpp"
#include "entities/monster.hpp"
#include "entities/monster_life_bar.hpp"
#include "entities/non_player_character.hpp"
#include "entities/object_animation.hpp"
#include "entities/player_movement.hpp"
#include "entities/projectile.hpp"
#include "game/characters.hpp"
#include "game/game_control.hpp"
#include "game/player_data.hpp"
#include "game/startup_manager.hpp"
#include "level/tile_palettes.hpp"
#include "localization/localization_manager.hpp"
#include "map/world_map_window.hpp"
#include "movement/refused_tap.hpp"
#include "movement/target.hpp"
#include "scenes/ending_scene.hpp"
#include "services/sound_layout.hpp"
#include "services/sound_settings.hpp"
#include "ui/dialog_helper.hpp"
#include "ui/main_menu_script.hpp"
#include "ui/player_interface.hpp"

namespace quillmoor {
namespace {

void BuildStartup(platform::Object& root) {
  AddMainCamera(root);
  root.AddChild("StartupManager").AddComponent<StartupManager>();
}

void BuildStartup2(platform::Object& root) {
  AddMainCamera(root);
  // The text table first: the game control asks it for the language file as it is created.
  root.AddChild("LocalizationManager").AddComponent<LocalizationManager>();
  root.AddChild("GameControl").AddComponent<GameControl>();
  AddSoundPlayers(root);
  root.AddChild("Startup2Manager").AddComponent<Startup2Manager>();
}

void BuildMainMenu(platform::Object& root) {
  AddMainCamera(root);
  BuildMainMenuLayout(root);
}

// A template: an inactive prototype that the level generator copies, never run itself.
template <class Part>
platform::Handle<platform::Object> AddTemplate(platform::Object& holder, const char* name) {
  platform::Object& original = holder.AddChild(name);
  original.AddComponent<platform::SpriteRenderer>();
  original.AddComponent<Part>();
  return original.handle();
}

void AddTileLayer(platform::Object& grid, const char* name, platform::DrawLayer drawLayer,
                  int order) {
  auto& tiles = grid.AddChild(name).AddComponent<platform::Tilemap>();
  tiles.drawLayer = drawLayer;
  tiles.orderInLayer = order;
}

// The grid's layers, in GridManager's index order.
void AddLayers(platform::Object& grid) {
  AddTileLayer(grid, "Ground", platform::DrawLayer::Tiles, 0);
  AddTileLayer(grid, "Decor", platform::DrawLayer::Tiles, 1);
  AddTileLayer(grid, "Obstacles", platform::DrawLayer::Tiles, 2);
  grid.AddChild("Objects");
  grid.AddChild("Monsters");
  grid.AddChild("NonPlayerCharacters");
  grid.AddChild("Player");
  AddTileLayer(grid, "Background", platform::DrawLayer::Background, 0);
}

// The destination marker: hidden until the player walks somewhere.
platform::Handle<Target> AddTarget(platform::Object& root) {
  platform::Object& marker = root.AddChild("Target");
  marker.SetActive(false);
  marker.transform.position = {0.0f, 0.0f, 5.0f};  // on the ground, behind every character
  marker.AddComponent<platform::SpriteRenderer>().size = {2.0f, 2.0f};
  auto& target = marker.AddComponent<Target>();
  const auto pictures = platform::Resources::LoadAllSprites("Interface/target");
  platform::Sprite* slots[] = {&target.img01, &target.img02, &target.img03, &target.img04};
  for (std::size_t i = 0; i < 4 && i < pictures.size(); ++i) *slots[i] = pictures[i];
  return marker.HandleTo(&target);
}

// The mark on a cell the player cannot reach: the marker's first picture in red, hidden until
// such a tap.
platform::Handle<RefusedTap> AddRefusedTap(platform::Object& root) {
  platform::Object& mark = root.AddChild("RefusedTap");
  mark.transform.position = {0.0f, 0.0f, 5.0f};  // on the ground, behind every character
  auto& picture = mark.AddComponent<platform::SpriteRenderer>();
  picture.size = {2.0f, 2.0f};
  picture.color = platform::Color{0.95f, 0.18f, 0.14f, 1.0f};
  const auto pictures = platform::Resources::LoadAllSprites("Interface/target");
  if (!pictures.empty()) picture.sprite = pictures.front();
  auto& refused = mark.AddComponent<RefusedTap>();
  mark.SetActive(false);
  return mark.HandleTo(&refused);
}

// One puff of the player's dash, copied at the player's feet and gone once played.
platform::Handle<platform::Object> AddCloudTemplate(platform::Object& templates) {
  platform::Object& puff = templates.AddChild("Cloud");
  puff.AddComponent<platform::SpriteRenderer>();
  puff.AddComponent<ObjectAnimation>();  // its pictures load as each copy is made
  return puff.handle();
}

// A blow drawn over its striker, half a cell beyond it on every side so that it reaches the
// neighbour struck; hidden until launched. Monsters copy the player's at their first blow.
void AddBlow(platform::Object& striker) {
  platform::Object& blow = striker.AddChild("Attack");
  blow.transform.position = {0.0f, 0.0f, -0.1f};
  blow.AddComponent<platform::SpriteRenderer>().size = {1.5f, 1.5f};
  blow.AddComponent<Attack>();
}

// The player stands in its slot of the grid, built inactive so that it wakes with the values the
// scene gives it.
platform::Handle<platform::Object> AddPlayer(platform::Object& grid) {
  platform::Object& player =
      grid.child(static_cast<std::size_t>(GridManager::INDEX_PLAYER))->AddChild("Player");
  player.SetActive(false);
  player.AddComponent<platform::SpriteRenderer>();
  AddBlow(player);  // child 0; the item display comes at 1
  auto& controller = player.AddComponent<PlayerMovement>();
  controller.characterID = Characters::Current().spriteName;
  auto* level = grid.GetComponent<platform::Grid>();
  controller.grid = grid.HandleTo(level);
  player.SetActive(true);  // the blow loads its pictures as it wakes, then hides
  player.child(PlayerMovement::kAttackChild)->SetActive(false);
  controller.LoadSprites();
  return player.handle();
}

// A projectile, copied by the player and by shooting monsters for each shot.
platform::Handle<platform::Object> AddProjectileTemplate(platform::Object& templates) {
  platform::Object& shot = templates.AddChild("Projectile");
  shot.AddComponent<platform::SpriteRenderer>();
  shot.AddComponent<Projectile>();
  return shot.handle();
}

// The children every moving character has: 0 its display element (the mark under a villager
// one can talk to), 1 its speech bubble over the head, both hidden at first.
void AddCharacterChildren(platform::Object& character, const char* display) {
  platform::Object& mark = character.AddChild("Display");
  mark.transform.position = {0.0f, 0.0f, 0.05f};  // on the ground, behind the character
  auto& ring = mark.AddComponent<platform::SpriteRenderer>();
  if (display) ring.sprite = platform::Resources::LoadSprite(display);
  mark.SetActive(false);
  platform::Object& bubble = character.AddChild("Speech");
  bubble.transform.position = {0.3f, 0.9f, -0.05f};
  bubble.AddComponent<platform::SpriteRenderer>().size = {0.8f, 0.8f};
  bubble.SetActive(false);
}

// The things of a layer of the grid that only special vision shows.
template <class Part>
std::vector<platform::Object*> HiddenOn(const platform::Handle<platform::Object>& grid, int layer) {
  std::vector<platform::Object*> hidden;
  const platform::Object* holder = grid ? grid->child(static_cast<std::size_t>(layer)) : nullptr;
  for (std::size_t i = 0; holder && i < holder->childCount(); ++i) {
    platform::Object* thing = holder->child(i);
    const Part* part = thing->GetComponent<Part>();
    if (part && part->isHidden && !thing->destroying()) hidden.push_back(thing);
  }
  return hidden;
}

// What the interface does to the level: the player's character, the hidden things that special
// vision shows, and the world map drawn with the level's ground tiles.
void LinkInterfaceToLevel(PlayerInterface& ui, platform::Object& grid, LevelGenerator& generator) {
  const auto gridHandle = grid.handle();
  const auto generatorHandle = grid.HandleTo(&generator);
  ui.level.setPlayerCharacter = [generatorHandle](const std::string& spriteName) {
    const LevelGenerator* g = generatorHandle.get();
    platform::Object* player = g ? g->player.get() : nullptr;
    auto* controller = player ? player->GetComponent<PlayerMovement>() : nullptr;
    if (!controller) return;
    controller->characterID = spriteName;
    controller->LoadSprites();
  };
  ui.level.hiddenObjects = [gridHandle] {
    return HiddenOn<Interactible>(gridHandle, GridManager::INDEX_OBJECTS);
  };
  ui.level.hiddenCharacters = [gridHandle] {
    return HiddenOn<NonPlayerCharacter>(gridHandle, GridManager::INDEX_NPC);
  };
  ui.level.fillWorldMap = [generatorHandle](PlayerInterface& shown) {
    if (const LevelGenerator* g = generatorHandle.get()) FillWorldMap(shown, g->grounds);
  };
}

// "Level" and "LevelEditor": the grid with its layers, generator and grid manager, the player
// and the templates. In "LevelEditor" the generator builds nothing.
void BuildLevel(platform::Object& root) {
  auto& camera = *AddMainCamera(root).GetComponent<platform::Camera>();
  const float cellUnits = LevelGenerator::kGridCellSize * LevelGenerator::kGridScale;
  camera.minPixelsPerUnit = LevelGenerator::kMinCellPixels / cellUnits;
  camera.artPixelsPerUnit = LevelGenerator::kArtCellPixels / cellUnits;
  platform::Object& grid = root.AddChild("Grid");
  grid.transform.scale = {LevelGenerator::kGridScale, LevelGenerator::kGridScale};
  grid.AddComponent<platform::Grid>().cellSize = {LevelGenerator::kGridCellSize,
                                                  LevelGenerator::kGridCellSize};
  // The generator first: it must start before anything else of the scene.
  auto& generator = grid.AddComponent<LevelGenerator>();
  grid.AddComponent<GridManager>();
  AddLayers(grid);

  TilePalettes palettes = TilePalettes::Load();
  generator.grounds = std::move(palettes.grounds);
  generator.decors = std::move(palettes.decors);
  generator.obstacles = std::move(palettes.obstacles);
  generator.backgrounds = std::move(palettes.backgrounds);
  generator.stacked = std::move(palettes.stacked);
  generator.shore = std::move(palettes.shore);
  generator.player = AddPlayer(grid);
  camera.follow = generator.player;
  LinkInterfaceToLevel(BuildPlayerInterface(root), grid, generator);

  platform::Object& templates = root.AddChild("Templates");
  templates.SetActive(false);
  auto* controller = generator.player->GetComponent<PlayerMovement>();
  controller->target = AddTarget(root);
  controller->refusedTap = AddRefusedTap(root);
  controller->cloudTemplate = AddCloudTemplate(templates);
  generator.itemTemplate = AddTemplate<Interactible>(templates, "Item");
  generator.doorTemplate = AddTemplate<Door>(templates, "Door");
  const auto projectile = AddProjectileTemplate(templates);
  controller->projectileTemplate = projectile;
  generator.monsterTemplate = AddTemplate<Monster>(templates, "Monster");
  generator.monsterTemplate->AddComponent<MonsterLifeBar>();  // shown once a hit hurts it
  AddCharacterChildren(*generator.monsterTemplate, nullptr);
  generator.monsterTemplate->GetComponent<Monster>()->projectileTemplate = projectile;
  generator.npcTemplate = AddTemplate<NonPlayerCharacter>(templates, "NonPlayerCharacter");
  AddCharacterChildren(*generator.npcTemplate, "Interface/talk_ring");
}

}  // namespace

platform::Object& AddMainCamera(platform::Object& root) {
  platform::Object& camera = root.AddChild("Main Camera");
  camera.transform.position = {0.0f, 0.0f, -10.0f};
  camera.AddComponent<platform::Camera>();
  return camera;
}

void WireGame() {
  SoundSettings::current = &GameControl::RecordSoundSettings;
  PlayerData::showDialog = &DialogHelper::ShowRecordDialog;
}

void RegisterGameScenes(platform::Engine& engine) {
  WireGame();
  engine.RegisterScene(SceneNames::kStartup, BuildStartup);
  engine.RegisterScene(SceneNames::kStartup2, BuildStartup2);
  engine.RegisterScene(SceneNames::kMainMenu, BuildMainMenu);
  engine.RegisterScene(SceneNames::kLevel, BuildLevel);
  engine.RegisterScene(SceneNames::kLevelEditor, BuildLevel);
  engine.RegisterScene(SceneNames::kEnding, BuildEnding);
}

}  // namespace quillmoor
