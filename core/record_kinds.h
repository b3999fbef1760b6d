#ifndef LUMORA_CORE_RECORD_KINDS_H
#define LUMORA_CORE_RECORD_KINDS_H

// The record kinds that have a layout, as types, so that the loader's walks
// get one routine per kind in which every slot offset, element size and slot
// count is a constant: a record costs one jump on its NodeType and no loop
// over its layout's tables.

#include <cstddef>
#include <cstdint>
#include <utility>

#include "core/control_record_layouts.h"
#include "core/emitter_record_layouts.h"
#include "core/enumerations.h"
#include "core/field_record_layouts.h"
#include "core/record_layout.h"

namespace lm3::res {

template <std::uint32_t NodeType, const RecordLayout& Layout>
struct RecordKind {
  static constexpr const RecordLayout& kLayout = Layout;
  // Kinds 2 to 7, which carry an EmitterType.
  static constexpr bool kEmitter = NodeType >= NodeTypeConst_EmitterQuad && NodeType <= NodeTypeConst_EmitterStripe;
};

using ControlNullKind = RecordKind<NodeTypeConst_ControlNull, kControlNullLayout>;
using QuadKind = RecordKind<NodeTypeConst_EmitterQuad, kQuadLayout>;
using ParticleKind = RecordKind<NodeTypeConst_EmitterParticle, kParticleLayout>;
using SimpleParticleKind = RecordKind<NodeTypeConst_EmitterSimpleParticle, kSimpleParticleLayout>;
using MassParticleKind = RecordKind<NodeTypeConst_EmitterMassParticle, kMassParticleLayout>;
using ModelKind = RecordKind<NodeTypeConst_EmitterModel, kModelLayout>;
using StripeKind = RecordKind<NodeTypeConst_EmitterStripe, kStripeLayout>;
using FieldGravityKind = RecordKind<NodeTypeConst_FieldGravity, kFieldGravityLayout>;
using FieldWindKind = RecordKind<NodeTypeConst_FieldWind, kFieldWindLayout>;
using FieldVortexKind = RecordKind<NodeTypeConst_FieldVortex, kFieldVortexLayout>;
using FieldRadialpowerKind = RecordKind<NodeTypeConst_FieldRadialpower, kFieldRadialpowerLayout>;
using FieldDecelerationKind = RecordKind<NodeTypeConst_FieldDeceleration, kFieldDecelerationLayout>;
using FieldCollisionKind = RecordKind<NodeTypeConst_FieldCollision, kFieldCollisionLayout>;
using FieldGoalKind = RecordKind<NodeTypeConst_FieldGoal, kFieldGoalLayout>;
using ObjectReferenceKind = RecordKind<NodeTypeConst_ObjectReference, kObjectReferenceLayout>;

// Calls visit(Kind{}) for a NodeType with a layout, otherwise() for the
// others (1, 8, 16, 18 and above), and returns what it returns.
template <typename Visit, typename Otherwise>
decltype(auto) VisitRecordKind(std::uint32_t nodeType, Visit&& visit, Otherwise&& otherwise) {
  switch (nodeType) {
    case NodeTypeConst_ControlNull: return visit(ControlNullKind{});
    case NodeTypeConst_EmitterQuad: return visit(QuadKind{});
    case NodeTypeConst_EmitterParticle: return visit(ParticleKind{});
    case NodeTypeConst_EmitterSimpleParticle: return visit(SimpleParticleKind{});
    case NodeTypeConst_EmitterMassParticle: return visit(MassParticleKind{});
    case NodeTypeConst_EmitterModel: return visit(ModelKind{});
    case NodeTypeConst_EmitterStripe: return visit(StripeKind{});
    case NodeTypeConst_FieldGravity: return visit(FieldGravityKind{});
    case NodeTypeConst_FieldWind: return visit(FieldWindKind{});
    case NodeTypeConst_FieldVortex: return visit(FieldVortexKind{});
    case NodeTypeConst_FieldRadialpower: return visit(FieldRadialpowerKind{});
    case NodeTypeConst_FieldDeceleration: return visit(FieldDecelerationKind{});
    case NodeTypeConst_FieldCollision: return visit(FieldCollisionKind{});
    case NodeTypeConst_FieldGoal: return visit(FieldGoalKind{});
    case NodeTypeConst_ObjectReference: return visit(ObjectReferenceKind{});
    default: return otherwise();
  }
}

namespace detail {

template <const RecordLayout& Layout, typename Each, std::size_t... I>
constexpr bool EachStringWordUntil(Each& each, std::index_sequence<I...>) {
  return (each(Layout.strings[I]) || ...);
}

template <const RecordLayout& Layout, typename Each, std::size_t... I>
constexpr bool EachDataWordUntil(Each& each, std::index_sequence<I...>) {
  return (each(Layout.data[I]) || ...);
}

}  // namespace detail

// Calls each(offset) for the kind's string words besides Name, in layout
// order, until a call returns true; returns whether one did.
template <typename Kind, typename Each>
constexpr bool EachStringWordUntil(Each&& each) {
  return detail::EachStringWordUntil<Kind::kLayout>(each, std::make_index_sequence<Kind::kLayout.stringCount>{});
}

// The same for the kind's data pointer words besides the child table, with
// each(DataPointerWord).
template <typename Kind, typename Each>
constexpr bool EachDataWordUntil(Each&& each) {
  return detail::EachDataWordUntil<Kind::kLayout>(each, std::make_index_sequence<Kind::kLayout.dataCount>{});
}

// Calls each(offset) and each(DataPointerWord) for every such word.
template <typename Kind, typename Each>
constexpr void ForEachStringWord(Each&& each) {
  EachStringWordUntil<Kind>([&](std::uint16_t offset) {
    each(offset);
    return false;
  });
}

template <typename Kind, typename Each>
constexpr void ForEachDataWord(Each&& each) {
  EachDataWordUntil<Kind>([&](const DataPointerWord& pointer) {
    each(pointer);
    return false;
  });
}

}  // namespace lm3::res

#endif  // LUMORA_CORE_RECORD_KINDS_H
