// AnswerType: the kind of a draggable item, or the kind of item a drop target expects.
#pragma once

#include <cstdint>

#include "platform/scene/Enum.h"

namespace lb {

// Items and drop targets each carry one of these kinds, and DropHandleBase compares the two to
// decide whether an item fits; a target left at None fits items of every kind. The EnumInfo
// specialisation supplies the enum's own name and a text for each value, so a new kind needs an
// entry in both lists.
enum class AnswerType : std::int32_t {
    // The numbers are written out, so adding or reordering entries does not shift the value of an
    // existing kind.
    None = 0,
    Matchstick = 1,
    Phone = 2,
    Toilet = 3,
    UndercutSt = 4,
    LongSt = 5,
    MenSt = 6,
    Dollas = 7,
    CornerLeft = 8,
    ConerRight = 9,
    CircleTop = 10,
    CornerBottom = 11,
    CircleLeft = 12,
    CircleRight = 13,
    GreenPaintBucket = 14,
    BluePaintBucket = 15,
    RedPaintBucket = 16,
    BlackPaintBucket = 17,
    Dog = 18,
    Cat = 19,
    Cloud = 20,
    WinRegion = 21,
    LoseRegion = 22,
    MaskRange = 23,
};

template <>
struct EnumInfo<AnswerType> {
    static constexpr std::string_view name = "AnswerType";
    // Each text repeats its enumerator's spelling, ConerRight included; changing a text here
    // changes the name the table gives for that value, even though the enumerator stays the same.
    static constexpr std::pair<AnswerType, std::string_view> values[] = {
        {AnswerType::None, "None"},
        {AnswerType::Matchstick, "Matchstick"},
        {AnswerType::Phone, "Phone"},
        {AnswerType::Toilet, "Toilet"},
        {AnswerType::UndercutSt, "UndercutSt"},
        {AnswerType::LongSt, "LongSt"},
        {AnswerType::MenSt, "MenSt"},
        {AnswerType::Dollas, "Dollas"},
        {AnswerType::CornerLeft, "CornerLeft"},
        {AnswerType::ConerRight, "ConerRight"},
        {AnswerType::CircleTop, "CircleTop"},
        {AnswerType::CornerBottom, "CornerBottom"},
        {AnswerType::CircleLeft, "CircleLeft"},
        {AnswerType::CircleRight, "CircleRight"},
        {AnswerType::GreenPaintBucket, "GreenPaintBucket"},
        {AnswerType::BluePaintBucket, "BluePaintBucket"},
        {AnswerType::RedPaintBucket, "RedPaintBucket"},
        {AnswerType::BlackPaintBucket, "BlackPaintBucket"},
        {AnswerType::Dog, "Dog"},
        {AnswerType::Cat, "Cat"},
        {AnswerType::Cloud, "Cloud"},
        {AnswerType::WinRegion, "WinRegion"},
        {AnswerType::LoseRegion, "LoseRegion"},
        {AnswerType::MaskRange, "MaskRange"}};
};

}  // namespace lb
