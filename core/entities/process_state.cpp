// The process state file: a version tag, the view and sound settings, the
// 64 light slots, the camera, the process variables, then every entity
// under its key. Level files and saved level states are such files, so
// they are read as outside input: a short or broken file stops the read at
// the first mismatch and keeps what was read, and so does a name that finds
// no room in its table (its reserve kept for the game's own names). Long
// reads and writes report their progress to the loading screen.
#include "core/entities/process.h"

#include "core/entities/entity.h"
#include "core/entities/state_reader.h"
#include "core/files/file_facts.h"
#include "core/files/file_namers.h"
#include "core/loading_progress.h"
#include "core/services.h"
#include "core/variables/numbers.h"
#include "core/variables/text_scan.h"

#include <algorithm>

namespace {

// The reading reports one step per entity; levels hold a few hundred.
constexpr float kEntitiesPerProgress = 500.0f;

} // namespace

bool CProcess::LoadStateFile(std::FILE* file) { return LoadState(file) && LoadEntities(file); }

void CProcess::SaveState(std::FILE* file) {
    ReportLoadingProgress(0.0f);
    std::fputs("ver1.3 \n", file);
    for (const float value : {viewX_, viewY_, viewWidth_, viewHeight_, viewAspect_, soundDistanceFactor_})
        WriteStateFloat(file, value);
    WriteStateInt(file, zBuffering_, "\n");
    for (int slot = 0; slot < kLightSlots; ++slot)
        for (int k = 0; k < kLightValues; ++k)
            WriteStateFloat(file, lights_[k][slot], k + 1 < kLightValues ? " " : "\n");
    WriteMotionPosition(file);
    WriteMotionTurnAndScale(file);
    WriteVariableBlock(file);
    ReportLoadingProgress(0.1f);

    std::fputs("\n{\n", file);
    const int count = entities_->GetCount();
    for (int i = 0; i < count; ++i) {
        std::fprintf(file, "\n%s\n", entities_->GetKey(i));
        entities_->GetValueAs<CEntity>(i)->SaveState(file);
        ReportLoadingProgress(0.1f + 0.9f * static_cast<float>(i) / static_cast<float>(count));
    }
    std::fputs("\n}\n", file);
}

// Notes where the read stopped; false, for the reader to return.
bool CProcess::StopReading(std::FILE* file, std::string_view entity) {
    readStop_.line = LineOfNextToken(file);
    readStop_.entity = entity;
    return false;
}

std::string CProcess::DescribeReadStop() const {
    if (readStop_.line <= 0)
        return {};
    std::string described = " at line " + FormatInt(readStop_.line);
    if (!readStop_.entity.empty())
        described += ", in entity " + readStop_.entity;
    return described;
}

bool CProcess::LoadState(std::FILE* file) {
    ReportLoadingProgress(0.0f);
    readRefusal_ = {};
    readStop_ = {};
    if (!FileFits(file))
        return StopReading(file, {});
    std::string word;
    ScanToken(file, word, {}, CList::kMaxNameLength);
    if (word.starts_with("ver")) {
        version_ = ParseFloat(std::string_view(word).substr(3));
    } else {
        // Files without a tag start with the view values.
        std::fseek(file, 0, SEEK_SET);
        version_ = 1.0f;
    }

    CStateReader in(file);
    if (!in.Floats(viewX_, viewY_, viewWidth_, viewHeight_, viewAspect_, soundDistanceFactor_) ||
        !in.Flag(zBuffering_))
        return StopReading(file, {});
    for (int slot = 0; slot < kLightSlots; ++slot)
        for (int k = 0; k < kLightValues; ++k)
            if (!in.Float(lights_[k][slot]))
                return StopReading(file, {});
    if (!in.Floats(positionX_, positionY_, positionZ_, targetX_, targetY_, targetZ_, planarSpeed_,
                   verticalSpeed_, rotationX_, rotationY_, rotationZ_, rotationTargetX_, rotationTargetY_,
                   rotationTargetZ_, rotationStepX_, rotationStepY_, rotationStepZ_, scaleX_, scaleY_,
                   scaleZ_, scaleTargetX_, scaleTargetY_, scaleTargetZ_, scaleStepX_, scaleStepY_,
                   scaleStepZ_) ||
        !in.Int(speedDivisor_) || !in.Int(tickPhase_))
        return StopReading(file, {});
    tickPhase_ = CheckedTickPhase(tickPhase_, speedDivisor_);
    ReadVariableBlock(file, &readRefusal_, readOrigin_);
    // A read ends where a table had no room for a variable.
    return !readRefusal_.IsMet() || StopReading(file, {});
}

bool CProcess::LoadEntities(std::FILE* file) {
    // The collision table must not keep pointers into the table deleted here.
    if (collision_)
        EditCollisionList().Clear();
    entities_ = std::make_unique<CList>(kEntityCapacity, reserves_.entityKeys);
    entities_->SetOutsideRoom(rooms_.entityKeys);
    entities_->SetFilledFrom(readOrigin_);
    readRefusal_ = {};
    readStop_ = {};
    ReportLoadingProgress(0.1f);

    if (!ScanLiteral(file, '{'))
        return StopReading(file, {});
    // An entity's room may come from the key of the owner's file that its
    // variables name: its record is read within the most any entity is
    // given, and read again within its own where it holds more, so that
    // the refusal names the first variable past it.
    const int most = rooms_.MostEntityVariables();
    // Every record is added as it is read, up to the first whose variables
    // or key find no room.
    bool complete = true;
    for (int i = 0; complete; ++i) {
        std::string key;
        if (!ScanToken(file, key, "}", CList::kMaxNameLength))
            break;
        // Keys end at a NUL byte, as in every name table; a key with
        // nothing before it could never be written back, so the entity is
        // dropped.
        key.resize(std::min(key.size(), key.find('\0')));
        const auto read = [&](int room) {
            auto* const made = new CEntity(this);
            made->SetOutsideRoom(room);
            const CNamedBy namer("entity", key);
            complete = made->LoadState(file, version_, &readRefusal_, readOrigin_);
            return made;
        };
        const long record = most > rooms_.EntityVariablesOf(key) ? std::ftell(file) : -1;
        CEntity* entity = read(record >= 0 ? most : rooms_.EntityVariablesOf(key));
        if (record >= 0 && !readRefusal_.IsMet()) {
            entity->SetOutsideRoom(EntityRoomOf(key, *entity));
            if (entity->GetOutsideVariableCount() > entity->GetOutsideRoom()) {
                const int room = entity->GetOutsideRoom();
                delete entity;
                if (std::fseek(file, record, SEEK_SET) != 0)
                    return StopReading(file, key);
                entity = read(room);
            }
        }
        if (readRefusal_.IsMet()) {
            delete entity;
            return StopReading(file, key);
        }
        // In play the entity's own room: what it was read with of outside
        // names, and no more, so that what the game's code makes of its own
        // for it keeps its room.
        entity->SetOutsideRoom(entity->GetOutsideVariableCount());
        if (!complete)
            StopReading(file, key);
        readingEntities_ = true;
        const bool added = key.empty() || AddEntity(key, entity);
        readingEntities_ = false;
        if (key.empty()) {
            delete entity;
        } else if (!added) {
            readRefusal_.Note(key, *entities_);
            return StopReading(file, key);
        }
        ReportLoadingProgress(0.1f + static_cast<float>(i) / kEntitiesPerProgress);
    }
    if (!complete)
        return false;
    return ScanLiteral(file, '}') || StopReading(file, {});
}
