// MantleController: the block tables, the cover display and the transporter switches.
#include "battle/world/MantleController.h"

#include <algorithm>
#include <array>

#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/LogEx.h"

namespace {

// By block number: the treasure room's tile, and the tile closed by that step (step 0 closes
// nothing). The room always stands on the last open inner tile of the way path.
constexpr std::array<Map::Coord, 9> kTreasureCoords = {Map::Coord(1, 3), Map::Coord(2, 3), Map::Coord(3, 3),
                                                       Map::Coord(4, 3), Map::Coord(4, 2), Map::Coord(3, 2),
                                                       Map::Coord(2, 2), Map::Coord(1, 2), Map::Coord(1, 1)};
constexpr Map::Coord kFallbackCoord(1, 3);

void SetActive(const engine::Ref<engine::Object>& object, bool isOn) {
    if (engine::Object* target = object.Get()) target->SetActive(isOn);
}

void SetSprite(engine::Object* object, const engine::SpritePtr& sprite) {
    if (object == nullptr) return;
    if (auto* renderer = object->GetComponent<engine::SpriteRenderer>()) renderer->SetSprite(sprite);
}

}  // namespace

void MantleController::Init(ThemeKind worldKind, int32_t blockNo) {
    ToggleAllMantle(false);
    SetWorld(worldKind);
    Block(blockNo);
}

void MantleController::ToggleAllMantle(bool isOn) {
    SetActive(subMantle_b2, isOn);
    SetActive(subMantle_b3, isOn);
    for (const engine::Ref<engine::Object>& piece : mantles_b2)
        SetActive(piece, isOn);
    for (const engine::Ref<engine::Object>& piece : mantles_b3)
        SetActive(piece, isOn);
}

void MantleController::SetWorld(ThemeKind worldKind) {
    const std::vector<engine::SpritePtr>* sprites2 = b2_sprites.Find(worldKind);
    const std::vector<engine::SpritePtr>* sprites3 = b3_sprites.Find(worldKind);
    if (sprites2 == nullptr || sprites3 == nullptr)
        LogEx::E(Log::Battle, "MantleController: no cover sprites for the theme {0}",
                 engine::ToString(worldKind));
    for (size_t i = 0; i < mantles_b2.size(); ++i) {
        if (sprites2 != nullptr && i < sprites2->size()) SetSprite(mantles_b2[i].Get(), (*sprites2)[i]);
        if (sprites3 != nullptr && i < sprites3->size() && i < mantles_b3.size())
            SetSprite(mantles_b3[i].Get(), (*sprites3)[i]);
    }
    if (const engine::SpritePtr* sub = b2_subMantles.Find(worldKind))
        SetSprite(subMantle_b2.Get(), *sub);
    else
        LogEx::E(Log::Battle, "MantleController: no B2 extra cover sprite for the theme {0}",
                 engine::ToString(worldKind));
    if (const engine::SpritePtr* sub = b3_subMantles.Find(worldKind))
        SetSprite(subMantle_b3.Get(), *sub);
    else
        LogEx::E(Log::Battle, "MantleController: no B3 extra cover sprite for the theme {0}",
                 engine::ToString(worldKind));
}

void MantleController::Block(int32_t blockNo) {
    if (blockNo == 0) return;
    if (blockNo > MAX_BLOCK_NO || blockNo < 0)
        LogEx::E(Log::to, "잘못된 땅 막기 숫자 : {0}  ( 1 ~ 8 ) 의 값으로 해야됩니다.", blockNo);
    const int32_t shown = std::min(blockNo, MAX_BLOCK_NO);
    if (shown <= 4) {
        _Block(mantles_b3, subMantle_b3.Get(), shown);
    } else {
        _Block(mantles_b3, subMantle_b3.Get(), 4);
        _Block(mantles_b2, subMantle_b2.Get(), shown - 4);
    }
    SetBlockTransporter(blockNo);
}

void MantleController::_Block(std::vector<engine::Ref<engine::Object>>& mantles, engine::Object* subMantle,
                              int32_t blockNo) {
    if (blockNo < 0) return;
    // One piece more than the number: piece 0 covers the outline tile at the closed end. A number
    // past the pieces shows them all and no more.
    const size_t last = std::min(static_cast<size_t>(blockNo), mantles.empty() ? 0 : mantles.size() - 1);
    for (size_t i = 0; i <= last && i < mantles.size(); ++i)
        SetActive(mantles[i], true);
    if (blockNo == 4) {
        if (mantles.size() > 5) SetActive(mantles[5], true);
        if (subMantle != nullptr) subMantle->SetActive(true);
    }
}

void MantleController::SetBlockTransporter(int32_t blockNo) {
    SetActive(transporterB1Down, true);
    SetActive(transporterB2Up, true);
    SetActive(transporterB2Down, true);
    SetActive(transporterB3Up, true);
    SetActive(shaftLidB1, false);
    SetActive(shaftLidB2, false);
    // Without its way down a shaft would still drop a walker into the closed basement, where no
    // way leads up again: the wave could never end. The lid makes it a floor's end like any other.
    if (blockNo >= 4) {
        SetActive(transporterB2Down, false);
        SetActive(transporterB3Up, false);
        SetActive(shaftLidB2, true);
    }
    if (blockNo >= 8) {
        SetActive(transporterB1Down, false);
        SetActive(transporterB2Up, false);
        SetActive(shaftLidB1, true);
    }
}

Map::Coord MantleController::GetTreasureCoord(int32_t blockNo) {
    if (blockNo < 0 || blockNo > MAX_BLOCK_NO) {
        LogEx::E(Log::to, "잘못된 막힌땅 번호 {0}", blockNo);
        return kFallbackCoord;
    }
    return kTreasureCoords[static_cast<size_t>(blockNo)];
}

Map::Coord MantleController::GetBlockTileCoord(int32_t blockNo) {
    // Step n closes the tile where the room stood at block number n - 1.
    if (blockNo < 1 || blockNo > MAX_BLOCK_NO) {
        LogEx::E(Log::to, "잘못된 막힌땅 번호 {0}", blockNo);
        return kFallbackCoord;
    }
    return kTreasureCoords[static_cast<size_t>(blockNo - 1)];
}

std::optional<std::vector<Map::Coord>> MantleController::GetBlockCoords(int32_t blockNo) {
    if (blockNo == 0) return std::nullopt;
    if (blockNo > MAX_BLOCK_NO) {
        LogEx::E(Log::to, "잘못된 막힌땅 번호 {0}", blockNo);
        blockNo = MAX_BLOCK_NO;
    }
    std::vector<Map::Coord> coords;
    for (int32_t step = 1; step <= blockNo; ++step) {
        const Map::Coord closed = GetBlockTileCoord(step);
        coords.push_back(closed);
        // On B2 and B3 closing an end tile of the inner row also closes the outline tile beside it.
        if (closed.y == 2 || closed.y == 3) {
            if (closed.x == 1) coords.emplace_back(0, closed.y);
            if (closed.x == 4) coords.emplace_back(5, closed.y);
        }
    }
    return coords;
}
