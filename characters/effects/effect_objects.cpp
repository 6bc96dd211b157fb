// The catalogue is a table of plain kinds read top to bottom (renderer,
// timer, variables, where the effect stands); the kinds that make more than
// one entity or aim somewhere (charges, arrows, projectiles) and the few
// extra steps of some kinds are functions beside it.
#include "characters/effects/effect_objects.h"

#include "characters/effects/effect_entities.h"
#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "runtime/screens/fader_process.h"
#include "world/level/level.h"
#include "world/level/level_globals.h"
#include "world/level/level_processes.h"

#include <array>
#include <cmath>
#include <string>

namespace {

constexpr float kPi = 3.14159265358979323846f;
// The timer of an aura: as long as its source's charge lasts.
constexpr int kChargeTimer = -1;
// The number of ticks the charge-ups hold the level still.
constexpr int kChargeWait = 25;
// The "wait_options" value that freezes the world without darkening it.
constexpr int kWaitWithoutDarkening = 2;
// The camera shake moves the level's position 10 along x.
constexpr float kCameraShake = 10.0f;

// Chooses the effect's x: the source's position or its centre.
enum class Across { kPosition, kCentre };
// Chooses the effect's y: the source's position, its centre, or the top of its bounds.
enum class Up { kPosition, kCentre, kTop };

// One row of the catalogue. MakePlainKind applies the fields in order, and the finish step always
// comes last.
struct EffectKind {
    std::string_view kind;
    // Matches every kind that begins with it.
    bool prefix;
    // An empty renderer makes an entity with no renderer at all.
    const char* renderer;
    // kChargeTimer makes the timer the owner's "charged_timer" at the moment the effect is made.
    int timer;
    const char* skilltype; // null: none set
    const char* effex;     // null: none set
    bool fade;
    // Writes the source's key to "source"; targetSelf also writes it to "target".
    bool source;
    bool targetSelf;
    Across across;
    Up up;
    // Offsets added to the chosen y and to the source's z.
    float dy, dz;
    // Starts the chakra tint fade toward the passed colour, or toward the selection when the
    // colour is empty.
    bool tint;
    float scale; // 0: left as it is
    // Called with the colour actually used, which is the selection's name when the effect is
    // tinted and the colour is empty.
    void (*finish)(CLevel& level, CEntity& source, CEntity& effect, std::string_view colour);
};

// Starts invisible, moves to 30 above the source's top and one unit lower in z at speed 1, and
// fades in at 0.1 a tick.
void FinishStatup(CLevel&, CEntity& source, CEntity& effect, std::string_view) {
    effect.SetAlpha(0.0f);
    effect.MoveTo(source.GetPositionX(), source.GetBoundY2() + 30.0f, source.GetPositionZ() - 1.0f, 1.0f,
                  0.0f);
    effect.FadeAlpha(1.0f, 0.1f);
}

void FinishChargeUp(CLevel& level, CEntity&, CEntity&, std::string_view) { level.HoldStill(kChargeWait); }

// The charge's owner keeps the names of its auras: the globals for the
// player, the character itself otherwise.
CVariableTable& ChargeOwnerTable(CEntity& source) {
    // Auras of the player are recorded in the globals, and those of any other character in its own
    // variables.
    return VariableText(source, "name") == CLevel::kPlayerKey ? LevelGlobals() : source;
}

// Stores the new effect's key under keyName, and the colour under colourName when a name is given.
void RecordAura(CEntity& source, CEntity& effect, const char* keyName, const char* colourName,
                std::string_view colour) {
    CVariableTable& owner = ChargeOwnerTable(source);
    owner.GetVariable(keyName)->SetString(VariableText(effect, "name"));
    if (colourName)
        owner.GetVariable(colourName)->SetString(colour);
}

// Unlike the other auras, the first fades in from transparent.
void FinishAura1(CLevel&, CEntity& source, CEntity& effect, std::string_view colour) {
    effect.SetAlpha(0.0f);
    effect.FadeAlpha(1.0f, 0.1f);
    RecordAura(source, effect, "charged_aura1", "charged_color_aura1", colour);
}
void FinishAura2(CLevel&, CEntity& source, CEntity& effect, std::string_view colour) {
    RecordAura(source, effect, "charged_aura2", "charged_color_aura2", colour);
}
// The third aura records its key but no colour.
void FinishAura3(CLevel&, CEntity& source, CEntity& effect, std::string_view) {
    RecordAura(source, effect, "charged_aura3", nullptr, "");
}

void ShakeCamera(CLevel& level) {
    level.SetPosition(level.GetPositionX() + kCameraShake, level.GetPositionY(), level.GetPositionZ());
}
void FinishShake(CLevel& level, CEntity&, CEntity&, std::string_view) { ShakeCamera(level); }
// The flash always shakes the camera. The white fade runs only when a "uifader" is found.
void FinishFlash(CLevel& level, CEntity&, CEntity&, std::string_view) {
    ShakeCamera(level);
    if (CFaderProcess* const fader = FindFader("uifader")) {
        fader->SetColour(1.0f, 1.0f, 1.0f);
        fader->StartFade(0.5f, 1.0f);
    }
}

// FindKind reads these rows from top to bottom and the first match wins. Only "hit3" matches by
// prefix. "hit2" and "shake" set no source.
constexpr std::array<EffectKind, 13> kKinds = {{
    {"statup", false, "data/specialfx/strong.rs", 30, "statup", "still", true, true, false, Across::kPosition,
     Up::kTop, 0.0f, -1.0f, false, 0.0f, FinishStatup},
    {"skillup", false, "data/specialfx/flameup.rs", 25, "flameup", "follow", false, true, true,
     Across::kPosition, Up::kPosition, -1.0f, 0.0f, false, 0.0f, nullptr},
    {"blood", false, "data/specialfx/blood.rs", 28, "blood", "still", false, true, false, Across::kCentre,
     Up::kCentre, -1.0f, 0.0f, false, 0.0f, nullptr},
    {"gunsmoke", false, "data/specialfx/gunsmoke.rs", 14, "gunsmoke", "still", false, true, false,
     Across::kCentre, Up::kCentre, -1.0f, 0.0f, false, 0.0f, nullptr},
    {"lightning", false, "data/specialfx/lightning.rs", 7, "lightning", "follow", false, true, true,
     Across::kCentre, Up::kPosition, -1.0f, 0.0f, false, 0.0f, nullptr},
    {"chargeup1", false, "data/specialfx/charge1.rs", 25, "chargeup", "follow", false, true, true,
     Across::kPosition, Up::kPosition, -1.0f, 0.0f, true, 0.0f, FinishChargeUp},
    {"aura1", false, "data/specialfx/aura1.rs", kChargeTimer, "aura", "aura1", false, true, true,
     Across::kPosition, Up::kPosition, 1.0f, 0.0f, true, 0.0f, FinishAura1},
    {"aura2", false, "data/specialfx/aura2.rs", kChargeTimer, "aura", "aura2", false, true, true,
     Across::kPosition, Up::kPosition, 0.0f, 0.0f, true, 0.0f, FinishAura2},
    {"aura3", false, "", kChargeTimer, nullptr, "aura4", false, true, true, Across::kCentre, Up::kPosition,
     0.0f, 0.0f, false, 0.0f, FinishAura3},
    {"hit1", false, "data/specialfx/hit1.rs", 25, "strike_hit", "still", false, true, false, Across::kCentre,
     Up::kPosition, 0.0f, 0.0f, true, 1.5f, nullptr},
    {"hit2", false, "", 8, nullptr, "flash", false, false, false, Across::kCentre, Up::kPosition, 0.0f, 0.0f,
     false, 0.0f, FinishFlash},
    {"hit3", true, "data/specialfx/hit3.rs", 16, "combo_hit", "still", false, true, false, Across::kCentre,
     Up::kPosition, 0.0f, 0.0f, true, 1.5f, nullptr},
    {"shake", false, "", 8, nullptr, "shake", false, false, false, Across::kCentre, Up::kPosition, 0.0f, 0.0f,
     false, 0.0f, FinishShake},
}};

// "hit3b" matches the "hit3" row, while "hit4" matches no row and gives null, so CreateEffect then
// tries the special kinds.
const EffectKind* FindKind(std::string_view kind) {
    for (const EffectKind& entry : kKinds)
        if (entry.prefix ? kind.starts_with(entry.kind) : kind == entry.kind)
            return &entry;
    return nullptr;
}

int ChargeTimer(CEntity& source) { return VariableInt(ChargeOwnerTable(source), "charged_timer"); }

void SetSourceAndTarget(CEntity& effect, CEntity& source, bool targetSelf) {
    const std::string name(VariableText(source, "name"));
    effect.GetVariable("source")->SetString(name);
    if (targetSelf)
        effect.GetVariable("target")->SetString(name);
}

CEntity* MakePlainKind(CLevel& level, CEntity& source, const EffectKind& entry, std::string_view kind,
                       std::string_view colour) {
    // Every longer "hit3..." kind is the second combo spark.
    const char* renderer =
        entry.prefix && kind.size() > entry.kind.size() ? "data/specialfx/hit3b.rs" : entry.renderer;
    const int timer = entry.timer == kChargeTimer ? ChargeTimer(source) : entry.timer;
    CEntity* const effect = CreateSkillEntity(level, renderer, timer);
    // Null comes through when the entity table is full, and nothing further is set.
    if (!effect)
        return nullptr;
    if (entry.skilltype)
        effect->GetVariable("skilltype")->SetString(entry.skilltype);
    if (entry.source)
        SetSourceAndTarget(*effect, source, entry.targetSelf);
    if (entry.effex)
        effect->GetVariable("effex")->SetString(entry.effex);
    if (entry.fade)
        effect->GetVariable("fade")->SetBool(true);
    // For example, "blood" stands at the source's centre with y one lower, and "statup" at its x
    // and the top of its bounds, one lower in z.
    const float x = entry.across == Across::kCentre ? source.GetCenterX() : source.GetPositionX();
    const float y = entry.up == Up::kCentre ? source.GetCenterY()
                    : entry.up == Up::kTop  ? source.GetBoundY2()
                                            : source.GetPositionY();
    effect->SetPosition(x, y + entry.dy, source.GetPositionZ() + entry.dz);
    // Only a positive scale is applied. The hit sparks grow to 1.5 and the other kinds keep their
    // size.
    if (entry.scale > 0.0f)
        effect->SetScale(entry.scale, entry.scale, entry.scale);
    // The colour stays as passed unless the kind is tinted.
    std::string used(colour);
    if (entry.tint)
        used = GetChakraColor(*effect, colour);
    if (entry.finish)
        entry.finish(level, source, *effect, used);
    return effect;
}

// The south-facing spark when the source heads strictly between a quarter
// and three quarters of a turn.
CEntity* MakeLightningHit(CLevel& level, CEntity& source) {
    const float heading = source.GetRotationX();
    // A heading of pi is south, so the south renderer is used with timer 5 and y one lower. A
    // heading of 0, or exactly pi/2, is north, with timer 4 and y one higher.
    const bool south = heading > kPi / 2.0f && heading < 3.0f * kPi / 2.0f;
    CEntity* const effect = CreateSkillEntity(
        level, south ? "data/specialfx/lightning_hitS.rs" : "data/specialfx/lightning_hitN.rs",
        south ? 5 : 4);
    if (!effect)
        return nullptr;
    effect->GetVariable("skilltype")->SetString("lightning_hit");
    SetSourceAndTarget(*effect, source, false);
    effect->GetVariable("effex")->SetString("still");
    effect->SetPosition(source.GetCenterX(), source.GetPositionY() + (south ? -1.0f : 1.0f),
                        source.GetPositionZ());
    return effect;
}

// The second charge-up: a glow and a growing ring, the world frozen
// without darkening. Returns the ring.
CEntity* MakeChargeUp2(CLevel& level, CEntity& source, std::string_view colour) {
    // The world holds still for 25 ticks, and "wait_options" 2 keeps it from darkening.
    level.HoldStill(kChargeWait);
    level.GetVariable("wait_options")->SetInt(kWaitWithoutDarkening);
    const float x = source.GetPositionX(), y = source.GetPositionY(), z = source.GetPositionZ();
    // If the glow cannot be made, the ring is still attempted.
    if (CEntity* const glow = CreateSkillEntity(level, "data/specialfx/charge2.rs", 20)) {
        glow->GetVariable("skilltype")->SetString("chargeup");
        SetSourceAndTarget(*glow, source, true);
        glow->SetPosition(x, y - 1.0f, z);
        GetChakraColor(*glow, colour);
    }
    CEntity* const ring = CreateSkillEntity(level, "data/specialfx/charge2_ring.rs", 15);
    if (!ring)
        return nullptr;
    ring->GetVariable("skilltype")->SetString("chargeup");
    SetSourceAndTarget(*ring, source, true);
    ring->SetScale(0.5f, 0.5f, 1.0f);
    ring->ScaleTo(1.5f, 1.5f, 1.0f, 0.05f, 0.05f, 0.0f);
    // The ring stands 66 above the source's position.
    ring->SetPosition(x, y + 66.0f, z);
    GetChakraColor(*ring, colour);
    return ring;
}

constexpr float kArrowSpeed = 60.0f;
constexpr int kArrowTimer = 120;
// The arrow keeps flying along the line through the aim point.
constexpr float kArrowReach = 100.0f;

CEntity* MakeArrow(CLevel& level, CEntity& source, CEntity* target, std::string_view kind) {
    const bool arrow = kind == "arrow";
    const std::string renderer =
        arrow ? "data/specialfx/arrow.rs" : std::string(VariableText(source, "projectile_rs"));
    float speed = arrow ? kArrowSpeed : VariableFloat(source, "projectile_speed");
    // A projectile without a "projectile_speed" flies at the arrow's speed of 60.
    if (speed == 0.0f)
        speed = kArrowSpeed;
    CEntity* const effect = CreateSkillEntity(level, renderer, kArrowTimer);
    if (!effect)
        return nullptr;
    effect->GetVariable("skilltype")->SetString("arrow");
    const std::string sourceKey(VariableText(source, "name"));
    effect->GetVariable("source")->SetString(sourceKey);
    // A character's shot carries its "attack_number" so its hit can be resolved on impact. Any
    // other source plays the bow sound.
    if (KeyBeginsWith(sourceKey, "npc"))
        effect->GetVariable("attack_number")->SetString(VariableText(source, "attack_number"));
    else
        level.PlayVariantSound(effect, VariableText(LevelGlobals(), "playersound_bow"));
    const float sx = source.GetPositionX(), sy = source.GetPositionY(), sz = source.GetPositionZ();
    // Without a target the arrow aims at the mouse's point in the world, at the source's height.
    float ax = g_mouseWorldX, ay = g_mouseWorldY, az = sz;
    if (target) {
        effect->GetVariable("target")->SetString(VariableText(*target, "name"));
        ax = target->GetPositionX();
        ay = target->GetPositionY();
        az = target->GetPositionZ();
    }
    effect->GetVariable("effex")->SetString("arrow");
    effect->SetPosition(sx, sy, sz);
    const float heading = std::atan2(ay - sy, ax - sx);
    effect->SetRotation(heading - kPi / 2.0f, 0.0f, 0.0f);
    // The start point is stored in the effect's own variables.
    effect->GetVariable("position_x")->SetFloat(sx);
    effect->GetVariable("position_y")->SetFloat(sy);
    effect->MoveTo(sx + kArrowReach * (ax - sx), sy + kArrowReach * (ay - sy), az, speed, 0.0f);
    // It keeps the collision group every entity starts in, the one of the
    // player, the characters and the level's walls: its flight meets them all.
    effect->DisableWalls();
    return effect;
}

} // namespace

CEntity* CreateEffect(CLevel& level, CEntity& source, CEntity* target, std::string_view kind,
                      std::string_view colour) {
    // The catalogue is tried first and the special kinds after it. "lightning_hit" is not caught
    // by the "lightning" row, which needs an exact match, and "projectile_fire" goes to MakeArrow
    // with its renderer taken from the source's "projectile_rs".
    if (const EffectKind* const entry = FindKind(kind))
        return MakePlainKind(level, source, *entry, kind, colour);
    if (kind == "lightning_hit")
        return MakeLightningHit(level, source);
    if (kind == "chargeup2")
        return MakeChargeUp2(level, source, colour);
    if (kind == "arrow" || kind.starts_with("projectile"))
        return MakeArrow(level, source, target, kind);
    return nullptr;
}
