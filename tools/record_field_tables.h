#pragma once

// Building blocks of the per-kind field tables (effect_record_fields.h):
// each adds the fields of one shared block at the block's offset in the
// record, with the block's own literal field offsets.

#include <cstdint>
#include <string>

#include "tools/effect_record_fields.h"

namespace lm3::tools::internal {

// Short names of the encodings, for tables that read as the layouts do.
constexpr auto U32 = FieldEncoding::U32;
constexpr auto F32 = FieldEncoding::F32;
constexpr auto Flag = FieldEncoding::Flag;
constexpr auto Vec4 = FieldEncoding::Vec4;
constexpr auto String = FieldEncoding::String;
constexpr auto FloatCurve = FieldEncoding::FloatCurve;
constexpr auto VectorCurve = FieldEncoding::VectorCurve;
constexpr auto Pattern = FieldEncoding::PatternTable;
constexpr auto UserData = FieldEncoding::UserData;

void AddField(RecordFields& fields, std::string name, std::uint32_t at, FieldEncoding encoding);

// The emitter common part from StartDelay to ColorParentInfluenceRate.
// `shift` is 0 for the kinds with the DepthSorted flag (which is added) and
// 4 for the Stripe, which lacks it and keeps what follows 4 bytes earlier.
void AddEmitterCommonPart(RecordFields& fields, std::uint32_t shift);
void AddGenerationBlock(RecordFields& fields, std::uint32_t at);
// With the direction word after the type (84 bytes).
void AddGenerateShapeBlock(RecordFields& fields, std::uint32_t at);
// `prefix` is Translate, Rotate or Scale; the uniform flag is the scale's.
void AddTransformBlock(RecordFields& fields, const std::string& prefix, std::uint32_t at,
                       bool uniformFlag);
// `color` names the centre: Color, Corner0Color, Color1.
void AddColorBlock(RecordFields& fields, const std::string& color, std::uint32_t at);
void AddAlphaGroup(RecordFields& fields, std::uint32_t at);
void AddDrawStateBlock(RecordFields& fields, std::uint32_t at);
void AddTextureLayerBlock(RecordFields& fields, std::uint32_t layer, std::uint32_t at);

RecordFields ControlNullFields();
RecordFields ObjectReferenceFields();
RecordFields QuadFields();
RecordFields ParticleFields();
RecordFields SimpleParticleFields();
RecordFields MassParticleFields();
RecordFields ModelFields();
RecordFields StripeFields();
RecordFields FieldGravityFields();
RecordFields FieldWindFields();
RecordFields FieldVortexFields();
RecordFields FieldRadialpowerFields();
RecordFields FieldDecelerationFields();
RecordFields FieldCollisionFields();
RecordFields FieldGoalFields();

}  // namespace lm3::tools::internal
