// Emitter objects: sizing from the record, the buffers each kind allocates
// (byte counts as the allocator sees them), and their release.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/effect_state.h"
#include "core/runtime_context.h"
#include "core/runtime_globals.h"
#include "sim/mass_particle_emitter.h"
#include "sim/model_emitter.h"
#include "sim/particle_emitter.h"
#include "sim/quad_emitter.h"
#include "sim/simple_particle_emitter.h"
#include "sim/stripe_emitter.h"
#include "tests/support/failing_allocator.h"
#include "tests/support/generation_record_writer.h"
#include "tools/effect_file_writer.h"

namespace lm3 {
namespace {

using obj::emitter::MassParticle;
using obj::emitter::Quad;
using Writer = tools::EffectFileWriter;

// Bytes added in front of each block; Requested takes them off so that the tests compare plain
// buffer sizes.
constexpr std::uint32_t kHeader = 16;

// Three primitives per generator: GenerateCount 3 in one burst that fits a
// 100-frame life.
test::GenerationFields ThreePerGenerator() {
  test::GenerationFields f;
  f.generateType = 0;
  f.generateCount = 3;
  f.burstCount = 1;
  f.constantFrames = 1;
  f.life = 100;
  return f;
}

// The same number means different things in these fields. For translate, 0 is On and 1 is
// OnGenerateTime; for rotate and scale, 0 is Off, 1 is On and 2 is OnGenerateTime.
struct Influence {
  std::uint32_t translate, rotate, scale;
};

// Gives each test its own runtime context and a counting allocator, and hands out records from
// effect files that it keeps loaded for as long as the test runs.
class EmitterObjectTest : public ::testing::Test {
 protected:
  EmitterObjectTest() : scope_(context_) { SetAllocator(GetAllocatorHolder(), &allocator_); }
  ~EmitterObjectTest() override {
    // Emitters are locals of the test bodies, so they are gone by now and a block still alive was
    // leaked by one of them. The loaded files are still held at this point and must own no block
    // of this allocator.
    EXPECT_EQ(allocator_.LiveBlockCount(), 0u);
    EXPECT_EQ(GetRuntimeStatistics().AllocatedBytes, 0u);
  }

  // A Quad record with the given influence types and field children.
  const res::Quad* QuadRecord(Influence influence,
                              const std::vector<std::uint32_t>& children = {}) {
    Writer writer;
    const auto node = writer.AddNode(Writer::kRoot, NodeTypeConst_EmitterQuad);
    test::WriteGenerationFields(writer, node, NodeTypeConst_EmitterQuad, ThreePerGenerator());
    // The three influence types lie one after another in a Quad record; other kinds have them
    // elsewhere.
    writer.SetU32(node, 0x5c, influence.translate);
    writer.SetU32(node, 0x60, influence.rotate);
    writer.SetU32(node, 0x64, influence.scale);
    for (std::uint32_t kind : children) writer.AddNode(node, kind);
    // The returned record belongs to the loaded file, so the file is kept. Holding it by pointer
    // keeps it in place when the vector grows.
    files_.push_back(std::make_unique<test::LoadedFile>(writer));
    return files_.back()->RecordOf<res::Quad>(node);
  }

  const res::MassParticle* MassParticleRecord(std::uint32_t matrixInfluence) {
    Writer writer;
    const auto node = writer.AddNode(Writer::kRoot, NodeTypeConst_EmitterMassParticle);
    // A mass particle has one influence type for the whole matrix, instead of three.
    writer.SetU32(node, 0x58, matrixInfluence);
    files_.push_back(std::make_unique<test::LoadedFile>(writer));
    return files_.back()->RecordOf<res::MassParticle>(node);
  }

  // Requested bytes of every allocation since the last Reset, without the
  // block headers.
  std::vector<std::uint32_t> Requested() const {
    // The order of the requests is kept, so comparing the whole list also fixes the order in which
    // buffers are allocated.
    std::vector<std::uint32_t> sizes;
    for (std::uint32_t size : allocator_.RequestedSizes()) sizes.push_back(size - kHeader);
    return sizes;
  }

  RuntimeContext context_;
  ScopedRuntimeContext scope_;
  test::FailingAllocator allocator_;
  std::vector<std::unique_ptr<test::LoadedFile>> files_;
};

TEST_F(EmitterObjectTest, ANewObjectIsEmpty) {
  Quad<res::Quad> emitter;
  EXPECT_EQ(emitter.State, nullptr);
  EXPECT_EQ(emitter.NodeRecord, nullptr);
  EXPECT_EQ(emitter.SlotCapacity, 0);
  EXPECT_EQ(emitter.PrimitiveCapacity, 0);
  EXPECT_EQ(emitter.Generators, nullptr);
  EXPECT_EQ(emitter.Primitives, nullptr);
  EXPECT_EQ(emitter.DepthList.Entries, nullptr);
  EXPECT_EQ(emitter.FractionalCarry, 0.0f);
  // The generator starts from a nonzero default state, because an xorshift generator whose state
  // is all zero yields nothing but zeros.
  EXPECT_EQ(emitter.Random.w, 88675123u);
  EXPECT_EQ(emitter.Random.advance, 1);
}

TEST_F(EmitterObjectTest, ParentMatrixBytesFollowTheInfluenceTypes) {
  struct Case {
    Influence influence;
    std::uint32_t parentMatrixBytesPerPrimitive;
  };
  const Case cases[] = {
      {{0, 1, 1}, 0},    // all On: no parent-matrix buffer
      {{1, 2, 2}, 80},   // all OnGenerateTime: one snapshot
      {{0, 2, 1}, 160},  // mixed: snapshot and per-frame record
      {{1, 0, 0}, 160},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parentMatrixBytesPerPrimitive);
    const res::Quad* record = QuadRecord(c.influence);
    Quad<res::Quad> emitter;
    EXPECT_EQ(SizeEmitterObject(emitter, record, 1, 1.0f), GenerationDuration(record));
    ASSERT_EQ(emitter.PrimitiveCapacity, 3);
    // Forgets earlier requests, so the list compared below holds just the emitter's own buffers.
    allocator_.Reset();
    ASSERT_TRUE(obj::emitter::AllocateQuadEmitterBuffers(emitter));
    // One generator of 72 bytes, three primitives of 464, the parent matrices if the influence
    // needs them, then two lists with 4 bytes per primitive. A matrix record is 80 bytes, so a
    // mixed influence takes two for each primitive.
    std::vector<std::uint32_t> expected{72, 3 * 464};
    if (c.parentMatrixBytesPerPrimitive != 0)
      expected.push_back(3 * c.parentMatrixBytesPerPrimitive);
    expected.insert(expected.end(), {3 * 4, 3 * 4});
    EXPECT_EQ(Requested(), expected);
    EXPECT_EQ(emitter.ParentMatrices == nullptr, c.parentMatrixBytesPerPrimitive == 0);
  }
}

TEST_F(EmitterObjectTest, AMassParticleUnderTheRootHasOneElementAndNoParentMatrices) {
  MassParticle<res::MassParticle> emitter;
  EXPECT_EQ(SizeMassParticleObject(emitter, MassParticleRecord(2), 1, 1.0f), -1);
  allocator_.Reset();
  ASSERT_TRUE(obj::emitter::AllocateMassParticleEmitterBuffers(emitter));
  // The influence is 2, at generation, yet no matrix buffer appears between the one 128-byte
  // element and the two lists.
  EXPECT_EQ(Requested(), (std::vector<std::uint32_t>{28, 128, 4, 4}));

  MassParticle<res::MassParticle> below;
  // One slot at scale 0.5 comes to less than a whole element and is cut to 0, and allocation
  // refuses a capacity of 0.
  SizeMassParticleObject(below, MassParticleRecord(2), 1, 0.5f);
  EXPECT_EQ(below.PrimitiveCapacity, 0);
  EXPECT_FALSE(obj::emitter::AllocateMassParticleEmitterBuffers(below));
}

TEST_F(EmitterObjectTest, FieldChildrenSizeTheFieldStateBlocks) {
  Quad<res::Quad> emitter;
  SizeEmitterObject(
      emitter, QuadRecord({0, 1, 1}, {NodeTypeConst_FieldGravity, NodeTypeConst_FieldCollision}), 2,
      1.0f);
  // Gravity takes 24 bytes and collision 120. The block is repeated for each primitive, so 2 slots
  // of 3 primitives need 6 of them.
  EXPECT_EQ(emitter.FieldBlockSize, 144u);
  allocator_.Reset();
  ASSERT_TRUE(obj::emitter::AllocateQuadEmitterBuffers(emitter));
  EXPECT_EQ(Requested().back(), 6u * 144u);

  // Only the first 64 children count: a 65th Wind adds nothing.
  std::vector<std::uint32_t> children(64, NodeTypeConst_FieldGravity);
  children.push_back(NodeTypeConst_FieldWind);
  Quad<res::Quad> crowded;
  SizeEmitterObject(crowded, QuadRecord({0, 1, 1}, children), 1, 1.0f);
  // Counting the Wind child too would add its 88 bytes and give 1624 instead of 1536.
  EXPECT_EQ(crowded.FieldBlockSize, 64u * 24u);

  // Other kinds add nothing.
  Quad<res::Quad> plain;
  SizeEmitterObject(plain,
                    QuadRecord({0, 1, 1}, {NodeTypeConst_EmitterQuad, NodeTypeConst_ControlNull}),
                    1, 1.0f);
  EXPECT_EQ(plain.FieldBlockSize, 0u);
}

TEST_F(EmitterObjectTest, TheCapacityScaleMultipliesThePerGeneratorEstimate) {
  Quad<res::Quad> emitter;
  SizeEmitterObject(emitter, QuadRecord({0, 1, 1}), 4, 2.0f);
  EXPECT_EQ(emitter.SlotCapacity, 4);
  // Three per generator times the scale of 2 is 6, and four slots make 24.
  EXPECT_EQ(emitter.PerGeneratorCapacity, 6);
  EXPECT_EQ(emitter.PrimitiveCapacity, 24);

  Quad<res::Quad> tooMany;
  // 0x40000000 slots times 6 is 6442450944, which does not fit in 32 bits. The capacity becomes 0
  // instead of a wrapped number, and the allocation then fails instead of making a buffer that is
  // too small.
  SizeEmitterObject(tooMany, QuadRecord({0, 1, 1}), 0x40000000, 2.0f);
  EXPECT_EQ(tooMany.PrimitiveCapacity, 0);  // beyond 32 bits
  EXPECT_FALSE(obj::emitter::AllocateQuadEmitterBuffers(tooMany));

  Quad<res::Quad> noSlots;
  SizeEmitterObject(noSlots, QuadRecord({0, 1, 1}), 0, 1.0f);
  EXPECT_FALSE(obj::emitter::AllocateQuadEmitterBuffers(noSlots));
}

TEST_F(EmitterObjectTest, BuffersStartZeroFilled) {
  Quad<res::Quad> emitter;
  // Mixed influence and a field child make the optional buffers exist too. Six primitives have two
  // matrix records each, hence 12, and one 88-byte Wind state each.
  SizeEmitterObject(emitter, QuadRecord({1, 0, 0}, {NodeTypeConst_FieldWind}), 2, 1.0f);
  ASSERT_TRUE(obj::emitter::AllocateQuadEmitterBuffers(emitter));
  const auto allZero = [](const void* p, std::size_t bytes) {
    const auto* b = static_cast<const std::uint8_t*>(p);
    for (std::size_t i = 0; i < bytes; ++i) {
      if (b[i] != 0) return false;
    }
    return true;
  };
  EXPECT_TRUE(allZero(emitter.Generators, 2 * sizeof(EmitterGenerator)));
  EXPECT_TRUE(allZero(emitter.Primitives, 6 * sizeof(prim::quad::Primitive)));
  EXPECT_TRUE(allZero(emitter.ParentMatrices, 12 * sizeof(ParentMatrixRecord)));
  EXPECT_TRUE(allZero(emitter.FieldStates, 6 * 88));
}

TEST_F(EmitterObjectTest, EveryFailedAllocationFailsAndDestructionFreesEverything) {
  // Mixed influence and a field are chosen so that all six buffers are requested; a plainer record
  // would leave some failure points untried.
  const res::Quad* record = QuadRecord({0, 2, 1}, {NodeTypeConst_FieldGoal});
  const std::uint32_t allocations =
      test::InjectEachAllocationFailure(allocator_, [&](std::uint32_t) {
        // A fresh emitter lives inside the lambda, so its destructor runs after each refused
        // request, with some buffers allocated and others still null. What it fails to free shows
        // up in the fixture's destructor.
        Quad<res::Quad> emitter;
        SizeEmitterObject(emitter, record, 2, 1.0f);
        const bool allocated = obj::emitter::AllocateQuadEmitterBuffers(emitter);
        EXPECT_EQ(allocated, allocator_.RefusedCount() == 0);
      });
  EXPECT_EQ(allocations, 6u);  // generators, primitives, parent matrices, two lists, fields
}

TEST_F(EmitterObjectTest, TheDestructorFreesDepthEntriesWithoutReadingTheState) {
  auto emitter = std::make_unique<Quad<res::Quad>>();
  SizeEmitterObject(*emitter, QuadRecord({0, 1, 1}), 1, 1.0f);
  ASSERT_TRUE(obj::emitter::AllocateQuadEmitterBuffers(*emitter));
  // Sorted entries are attached by hand: count 0, capacity 3 and a block of three 16-byte entries,
  // which the emitter has to free along with its own buffers.
  emitter->DepthList = {0, 3, static_cast<DepthSortEntry*>(AllocateZeroedArray(3, 16))};
  auto state = std::make_unique<EffectState>();
  emitter->State = state.get();
  state.reset();  // the instance's state goes first; the sanitizer catches a read
  emitter.reset();
  // The temporary lives to the end of the statement, so its buffers are released by the call and
  // again by its destructor, null both times.
  FreeEmitterBuffers(*std::make_unique<Quad<res::Quad>>());  // null buffers are ignored
}

TEST_F(EmitterObjectTest, ParentInfluenceAnswersOfEachKind) {
  const res::Quad* on = QuadRecord({0, 1, 1});
  const res::Quad* atGenerate = QuadRecord({1, 2, 2});
  // Scale stays On while translate and rotate are taken at generation, so neither answer holds.
  // Both can be false, and code must not treat one as the opposite of the other.
  const res::Quad* mixed = QuadRecord({1, 2, 1});
  Quad<res::Quad> quad;
  EXPECT_TRUE(quad.IsParentInfluenceAlways(on));
  EXPECT_FALSE(quad.IsParentInfluenceAtGenerate(on));
  EXPECT_TRUE(quad.IsParentInfluenceAtGenerate(atGenerate));
  EXPECT_FALSE(quad.IsParentInfluenceAlways(mixed) || quad.IsParentInfluenceAtGenerate(mixed));

  // The base instance answers false and does nothing.
  obj::emitter::QuadBase<res::Quad> base;
  EXPECT_FALSE(base.IsParentInfluenceAlways(on));
  EXPECT_FALSE(base.IsParentInfluenceAtGenerate(atGenerate));

  // Stripe reads its influence types 4 bytes earlier.
  Writer writer;
  const auto node = writer.AddNode(Writer::kRoot, NodeTypeConst_EmitterStripe);
  writer.SetU32(node, 0x58, 1);
  writer.SetU32(node, 0x5c, 2);
  writer.SetU32(node, 0x60, 2);
  test::LoadedFile file(writer);
  obj::emitter::Stripe<res::Stripe> stripe;
  EXPECT_TRUE(stripe.IsParentInfluenceAtGenerate(file.RecordOf<res::Stripe>(node)));

  MassParticle<res::MassParticle> mass;
  // For the single matrix type, 0 means always and 2 means at generation; 1 is not at generation.
  EXPECT_TRUE(mass.IsParentInfluenceAlways(MassParticleRecord(0)));
  EXPECT_TRUE(mass.IsParentInfluenceAtGenerate(MassParticleRecord(2)));
  EXPECT_FALSE(mass.IsParentInfluenceAtGenerate(MassParticleRecord(1)));

  // Reduction: rotate and scale Off keep only the translation.
  ParentMatrixRecord parent{};
  SetIdentityMatrix44(parent.Matrix);
  // A scale of 3 in x and a translation of (5, 6, 7) go in. With types 0, 0, 0 the scale drops
  // back to 1 and the translation survives.
  parent.Matrix.m[0] = 3.0f;
  SetMatrixTranslation(parent.Matrix, 5.0f, 6.0f, 7.0f);
  quad.ApplyParentInfluence(parent, QuadRecord({0, 0, 0}));
  EXPECT_EQ(parent.Matrix.m[0], 1.0f);
  EXPECT_EQ(parent.Matrix.m[12], 5.0f);
}

TEST_F(EmitterObjectTest, EachKindAllocatesItsOwnElementSize) {
  struct KindCase {
    std::uint32_t nodeType;
    std::uint32_t primitiveBytes;
  };
  const KindCase kinds[] = {{NodeTypeConst_EmitterParticle, 336},
                            {NodeTypeConst_EmitterSimpleParticle, 200},
                            {NodeTypeConst_EmitterModel, 296},
                            {NodeTypeConst_EmitterStripe, 348}};
  // The emitter in each case is destroyed at the end of its block, before the sizes are checked.
  // That works because the allocator's record of requests outlives the buffers.
  for (const KindCase& k : kinds) {
    SCOPED_TRACE(k.nodeType);
    Writer writer;
    const auto node = writer.AddNode(Writer::kRoot, k.nodeType);
    test::WriteGenerationFields(writer, node, k.nodeType, ThreePerGenerator());
    test::LoadedFile file(writer);
    allocator_.Reset();
    bool allocated = false;
    switch (k.nodeType) {
      case NodeTypeConst_EmitterParticle: {
        obj::emitter::Particle<res::Particle> e;
        SizeEmitterObject(e, file.RecordOf<res::Particle>(node), 1, 1.0f);
        allocated = obj::emitter::AllocateParticleEmitterBuffers(e);
        break;
      }
      case NodeTypeConst_EmitterSimpleParticle: {
        obj::emitter::SimpleParticle<res::SimpleParticle> e;
        SizeEmitterObject(e, file.RecordOf<res::SimpleParticle>(node), 1, 1.0f);
        allocated = obj::emitter::AllocateSimpleParticleEmitterBuffers(e);
        break;
      }
      case NodeTypeConst_EmitterModel: {
        obj::emitter::Model<res::Model> e;
        SizeEmitterObject(e, file.RecordOf<res::Model>(node), 1, 1.0f);
        allocated = obj::emitter::AllocateModelEmitterBuffers(e);
        break;
      }
      // Stripe has its own sizing function, so it cannot share the call used by the other kinds.
      default: {
        obj::emitter::Stripe<res::Stripe> e;
        SizeStripeObject(e, file.RecordOf<res::Stripe>(node), 1, 1.0f);
        allocated = obj::emitter::AllocateStripeEmitterBuffers(e);
        break;
      }
    }
    ASSERT_TRUE(allocated);
    ASSERT_GE(Requested().size(), 2u);
    EXPECT_EQ(Requested()[0], 72u);
    // The record asks for three primitives per generator and there is one slot, so a Particle
    // emitter requests 3 times 336, or 1008 bytes.
    EXPECT_EQ(Requested()[1], 3 * k.primitiveBytes);
  }
}

}  // namespace
}  // namespace lm3
