/*
 * Checks the samplers that place a new primitive on a cube, sphere, cylinder or model surface, and
 * the initialiser that picks a shape from an emitter record. The exact tests copy the generator
 * before the call and repeat the draws by hand, so the point and the generator's end state
 * together fix which numbers are drawn and in what order. The other tests sample many points and
 * check bounds, directions or shares. The model tests go through a fixture that registers a
 * written model file, which has to be in place before its name field is used.
 */
#include "sim/emission_shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>

#include "core/quad_record.h"
#include "tests/sim/emitter_record_file.h"
#include "tests/support/registered_model.h"
#include "tests/support/render_call_recorder.h"
#include "tools/model_file_writer.h"

namespace lm3 {
namespace {

// Returned by value, so a test owns its stream and can copy it to replay the same draws. The fixed
// seeds make a failure repeatable.
XorShiftRandom SeededGenerator(std::uint32_t seed) {
  XorShiftRandom generator;
  SeedRandom(generator, seed);
  return generator;
}

// Compares with ==, without tolerance, so an expected value has to be computed with the same float
// operations in the same order as the sampler. A NaN fails, while 0 and -0 count as equal. w is
// checked too.
void ExpectSameBits(const Vector3& actual, const Vector3& expected) {
  EXPECT_EQ(actual.x, expected.x);
  EXPECT_EQ(actual.y, expected.y);
  EXPECT_EQ(actual.z, expected.z);
  EXPECT_EQ(actual.w, expected.w);
}

// A draw too many or too few shows here even when the sampled point happens to agree. Primitives
// made later from the same stream would otherwise change.
void ExpectSameState(const XorShiftRandom& a, const XorShiftRandom& b) {
  EXPECT_EQ(a.x, b.x);
  EXPECT_EQ(a.y, b.y);
  EXPECT_EQ(a.z, b.z);
  EXPECT_EQ(a.w, b.w);
}

bool IsFinite(const Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w);
}

// The order of draws is part of the result: axis first, then the coordinate along that axis, then
// x, y and z. Swapping two of them gives other points for the same seed.
TEST(EmissionShapesTest, TheCubeDrawsAxisHollowCoordinateThenXYZ) {
  XorShiftRandom generator = SeededGenerator(1234);
  XorShiftRandom replay = generator;
  const Vector3 size(2.0f, 3.0f, 4.0f);
  Vector3 point;
  SampleCube(point, generator, 0.25f, size);

  const std::int32_t axis = RandomIntInRange(replay, 0, 3);
  // A draw from -1 to 1 is shrunk to leave room for the hollow part, then pushed away from zero by
  // the ratio. A draw of 0.5 becomes about 0.375, then 0.625. The extra 1/1048576 lets the result
  // go slightly past 1. The product is taken in double, which the exact comparison depends on.
  float t = static_cast<float>(static_cast<double>(RandomFloatInRange(replay, -1.0f, 1.0f)) *
                               (1.0 + 1.0 / 1048576.0 - 0.25));
  // A draw of exactly 0 goes to the negative side and gives -0.25, so the hollow core stays empty.
  t = t > 0.0f ? t + 0.25f : t - 0.25f;
  Vector3 expected;
  // Three coordinates are drawn although the one on the chosen axis is overwritten below. Leaving
  // that draw out would shift the generator's end state.
  expected.x = RandomFloatSymmetric(replay, 2.0f);
  expected.y = RandomFloatSymmetric(replay, 3.0f);
  expected.z = RandomFloatSymmetric(replay, 4.0f);
  (axis == 0   ? expected.x
   : axis == 1 ? expected.y
               : expected.z) = t * (axis == 0   ? 2.0f
                                    : axis == 1 ? 3.0f
                                                : 4.0f);
  ExpectSameBits(point, expected);
  ExpectSameState(generator, replay);
}

// At ratio 1 the draw is scaled by just 1/1048576, so the chosen coordinate is its extent or a
// hair more: for extent 2, between 2 and about 2.000002.
TEST(EmissionShapesTest, HollowRatioOnePutsEveryCubePointOnAFaceAndZeroFillsTheBox) {
  XorShiftRandom generator = SeededGenerator(7);
  const Vector3 size(2.0f, 3.0f, 4.0f);
  const float extents[3] = {2.0f, 3.0f, 4.0f};
  for (int i = 0; i < 300; ++i) {
    Vector3 point;
    SampleCube(point, generator, 1.0f, size);
    const float coordinates[3] = {point.x, point.y, point.z};
    bool onFace = false;
    for (int a = 0; a < 3; ++a) {
      const float magnitude = std::fabs(coordinates[a]);
      // The lower bound needs no slack because the ratio is added to a value already on its own
      // side of zero. The upper one allows 4e-6, above the 1e-6 or so that the sampler can add.
      onFace = onFace || (magnitude >= extents[a] && magnitude <= extents[a] * (1.0f + 4e-6f));
    }
    EXPECT_TRUE(onFace) << point.x << " " << point.y << " " << point.z;
  }
  // At ratio 0 about one point in eight falls in the half-size inner box, so 100 points are ample
  // to find one. A sampler that still kept to the faces would find none.
  bool anyInside = false;
  for (int i = 0; i < 100; ++i) {
    Vector3 point;
    SampleCube(point, generator, 0.0f, size);
    EXPECT_LT(std::fabs(point.x), 2.0f + 1e-6f);
    anyInside = anyInside || (std::fabs(point.x) < 1.0f && std::fabs(point.y) < 1.5f &&
                              std::fabs(point.z) < 2.0f);
  }
  EXPECT_TRUE(anyInside);
}

TEST(EmissionShapesTest, TheSphereDrawsRadiusLongitudeThenVerticalAngle) {
  XorShiftRandom generator = SeededGenerator(99);
  XorShiftRandom replay = generator;
  const Vector3 size(1.0f, 2.0f, 3.0f);
  Vector3 point;
  // The longitude bounds are given high first, 90 then 10, while the replay draws from 10 to 90,
  // so the sampler has to put them in order.
  SampleSphere(point, generator, 0.5f, size, 90.0f, 10.0f, 20.0f, 300.0f);

  // The ratio bounds the draw before the cube root, not the radius itself: with 0.5 the smallest
  // radius factor is about 0.79. The root spreads points evenly through the volume instead of
  // crowding the centre.
  const float k = Pow(RandomFloatInRange(replay, 0.5f, 1.0f), 0.33333334f);
  const float longitude = DegreesToRadians(RandomFloatInRange(replay, 10.0f, 90.0f));
  const float vertical = RandomFloatInRange(replay, 20.0f, 150.0f);  // 300 is halved
  // The vertical angle maps linearly to height rather than through a cosine: 20 gives about 0.78,
  // 90 gives 0 and 150 gives about -0.67. The ring radius then follows from the unit circle, with
  // fmax keeping rounding from producing the root of a negative number.
  const float c = 1.0f - 2.0f * vertical * (1.0f / 180.0f);
  const float ring = std::sqrt(std::fmax(0.0f, 1.0f - c * c));
  const Vector3 expected(1.0f * k * Sin(longitude) * ring, 2.0f * k * c,
                         3.0f * k * Cos(longitude) * ring);
  ExpectSameBits(point, expected);
  ExpectSameState(generator, replay);
}

// Ratio 1 and unit size make y the height factor itself. It falls from 1 at 0 degrees to 0 at 90,
// so the first band stays in the upper half. Taken unhalved, 200 would reach a factor of about
// -1.22, outside the sphere.
TEST(EmissionShapesTest, SphereVerticalBoundsSelectTheBandAndAbove180IsHalved) {
  XorShiftRandom generator = SeededGenerator(5);
  const Vector3 size(1.0f, 1.0f, 1.0f);
  for (int i = 0; i < 200; ++i) {
    Vector3 upper;
    SampleSphere(upper, generator, 1.0f, size, 0.0f, 360.0f, 0.0f, 90.0f);
    EXPECT_GE(upper.y, 0.0f);
    Vector3 halved;
    // 200 is taken as 100: the height factor stays above 1 - 200 / 180.
    SampleSphere(halved, generator, 1.0f, size, 0.0f, 360.0f, 0.0f, 200.0f);
    EXPECT_GE(halved.y, 1.0f - 200.0f / 180.0f - 1e-6f);
  }
}

// One draw could miss the bad range: between -0.8 and 1, about four in nine are negative. Hence
// 200 points for each shape, with w checked as well.
TEST(EmissionShapesTest, DegenerateShapeInputsGiveFinitePoints) {
  XorShiftRandom generator = SeededGenerator(11);
  const Vector3 size(1.0f, 2.0f, 3.0f);
  for (int i = 0; i < 200; ++i) {
    Vector3 sphere;
    // A negative ratio would take the cube root of a negative draw.
    SampleSphere(sphere, generator, -0.8f, size, 0.0f, 360.0f, 0.0f, 180.0f);
    EXPECT_TRUE(IsFinite(sphere));
    Vector3 cube;
    SampleCube(cube, generator, -0.8f, size);
    EXPECT_TRUE(IsFinite(cube));
    Vector3 cylinder;
    SampleCylinder(cylinder, generator, -0.8f, size, 0.0f, 360.0f);
    EXPECT_TRUE(IsFinite(cylinder));
  }
}

// Both angle bounds become radians before the draw, whereas the sphere draws in degrees and
// converts afterwards. The two can differ in the last bits, which the exact comparison would
// notice. The bounds come high first here too.
TEST(EmissionShapesTest, TheCylinderDrawsRadiusHeightThenAngle) {
  XorShiftRandom generator = SeededGenerator(3);
  XorShiftRandom replay = generator;
  const Vector3 size(2.0f, 4.0f, 6.0f);
  Vector3 point;
  SampleCylinder(point, generator, 0.25f, size, 270.0f, 45.0f);

  const float k = RandomFloatInRange(replay, 0.25f, 1.0f);
  // The y size is the full height, so 4 gives -2 to 2, while the x and z sizes act as radii. The
  // hollow ratio does not affect the height.
  const float height = RandomFloatInRange(replay, -0.5f, 0.5f) * 4.0f;
  const float angle = RandomFloatInRange(replay, DegreesToRadians(45.0f), DegreesToRadians(270.0f));
  const Vector3 expected(2.0f * k * Cos(angle), height, 6.0f * k * Sin(angle));
  ExpectSameBits(point, expected);
  ExpectSameState(generator, replay);

  for (int i = 0; i < 200; ++i) {
    SampleCylinder(point, generator, 0.9f, size, 0.0f, 360.0f);
    EXPECT_GE(point.y, -2.0f);
    EXPECT_LT(point.y, 2.0f);
  }
}

TEST(EmissionShapesTest, FindByCumulativeValueGivesTheFirstEntryNotLess) {
  const float table[3] = {0.0f, 1.0f, 3.0f};
  struct Case {
    float value;
    std::ptrdiff_t expected;
  };
  // An equal value finds its own entry (1 gives index 1) and one in between finds the next (2
  // gives index 2). Past the last entry the result is the end, index 3, which must not be read as
  // an entry.
  const Case cases[] = {{-1.0f, 0}, {0.0f, 0}, {0.5f, 1}, {1.0f, 1},
                        {2.0f, 2},  {3.0f, 2}, {3.5f, 3}};
  for (const Case& c : cases) {
    EXPECT_EQ(FindByCumulativeValue(table, table + 3, &c.value) - table, c.expected) << c.value;
  }
  const float value = 1.0f;
  // An empty range gives its end, which here is also its start.
  EXPECT_EQ(FindByCumulativeValue(table, table, &value), table);
}

// A model of two triangles: one of area 1 in the plane z = 0, one of area 3
// in z = 1, as the model-file writer stores them (one mesh drawn from
// buffers, whose triangle tables the sampler reads).
tools::WrittenModelFile TwoTriangles(std::uint32_t tag = tools::kModelBufferMeshTag) {
  tools::ModelMeshData mesh;
  mesh.tag = tag;
  tools::ModelVertexData vertices;
  // Six floats a vertex: position, then normal. The legs 1 and 2 give area 1, the legs 3 and 2
  // give area 3. The two normals differ, so a sampled direction also tells which triangle it came
  // from.
  vertices.Floats({0, 0, 0, 0, 0, 1}).Floats({1, 0, 0, 0, 0, 1}).Floats({0, 2, 0, 0, 0, 1});
  vertices.Floats({0, 0, 1, 0, 1, 0}).Floats({3, 0, 1, 0, 1, 0}).Floats({0, 2, 1, 0, 1, 0});
  mesh.vertices = vertices.Bytes();
  mesh.indices = {0, 1, 2, 3, 4, 5};
  tools::ModelFileWriter writer;
  writer.AddMesh(mesh);
  return writer.Build();
}

// Byte offsets from the start of a mesh in the written file, used to overwrite single values after
// the writer has built it.
constexpr std::uint32_t kMeshCountAt = 4;
constexpr std::uint32_t kMeshSurfaceAreaAt = 32;

class ModelSurfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The recorder is one instance shared by the tests, so it is emptied before and after each
    // one.
    test::RenderCallRecorder::Instance().Clear();
    Use(TwoTriangles());
  }
  void TearDown() override { test::RenderCallRecorder::Instance().Clear(); }

  // Registers the file as the model that field() names.
  void Use(tools::WrittenModelFile written) {
    // The old model is destroyed before the new one is constructed. With the assignment alone,
    // both would be registered under the same name for a moment.
    model_.reset();
    model_ = std::make_unique<test::RegisteredModel>(u"surface", std::move(written.bytes));
    ASSERT_TRUE(model_->Loaded());
  }
  // Asks the current model, so a pointer obtained before a call to Use must not be kept across it.
  const void* field() const { return model_->NameField(); }

  std::unique_ptr<test::RegisteredModel> model_;
};

TEST_F(ModelSurfaceTest, TrianglesArePickedByAreaAndThePointIsScaledButNotTheDirection) {
  XorShiftRandom generator = SeededGenerator(21);
  int onLarge = 0;
  const int samples = 4000;
  for (int i = 0; i < samples; ++i) {
    Vector3 point;
    Vector3 direction;
    SampleModelSurface(point, direction, generator, field(), Vector3(2.0f, 2.0f, 2.0f));
    // The three weights sum to 1 only up to rounding.
    const bool large = std::fabs(point.z - 2.0f) < 1e-5f;
    // Any weights of three zero heights give exactly 0, so the small triangle needs no tolerance.
    ASSERT_TRUE(large || point.z == 0.0f) << point.z;
    if (large) {
      ++onLarge;
      EXPECT_NEAR(direction.y, -1.0f, 1e-6f);
      // Scaled by 2, the large triangle has legs 6 and 4, and this is the side of its hypotenuse
      // that a point must stay on. The small one has legs 2 and 4.
      EXPECT_LE(point.x / 6.0f + point.y / 4.0f, 1.0f + 1e-5f);
    } else {
      EXPECT_NEAR(direction.z, -1.0f, 1e-6f);
      EXPECT_LE(point.x / 2.0f + point.y / 4.0f, 1.0f + 1e-5f);
    }
    EXPECT_EQ(direction.w, 1.0f);
  }
  // The large triangle has area 3 out of 4. Over 4000 samples the share has a standard deviation
  // near 0.007, so 0.03 leaves a margin of more than four deviations.
  EXPECT_NEAR(static_cast<double>(onLarge) / samples, 0.75, 0.03);
}

TEST_F(ModelSurfaceTest, AZeroTotalAreaPicksTheFirstTriangle) {
  tools::WrittenModelFile flat = TwoTriangles();
  // Just the stored total is zeroed; the triangles keep their data. A height of 0 then identifies
  // the first triangle.
  tools::PokeModelF32(flat.bytes, flat.meshAt[0] + kMeshSurfaceAreaAt, 0.0f);
  Use(std::move(flat));
  XorShiftRandom generator = SeededGenerator(2);
  for (int i = 0; i < 50; ++i) {
    Vector3 point;
    Vector3 direction;
    SampleModelSurface(point, direction, generator, field(), Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(point.z, 0.0f);
  }
}

TEST_F(ModelSurfaceTest, NoModelOrNoTriangleLeavesTheSlotAsItWas) {
  const Vector3 kept(5.0f, 6.0f, 7.0f, 8.0f);
  XorShiftRandom generator = SeededGenerator(2);
  const auto withCount = [](std::uint32_t count) {
    tools::WrittenModelFile written = TwoTriangles();
    tools::PokeModelU32(written.bytes, written.meshAt[0] + kMeshCountAt, count);
    return written;
  };
  // A field that names no registered model, and one whose name is none.
  const char16_t* other = u"elsewhere";
  // The name field is a 32-bit value holding the address of a UTF-16 name, with 0 meaning no name.
  const auto otherAddress = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(other));
  const std::uint32_t noName = 0;
  struct Case {
    const char* what;
    const void* field;
    tools::WrittenModelFile file;
  };
  // A null field here stands for the registered model's own name field. That can be asked for only
  // after the loop has registered the case's file.
  Case cases[] = {{"unknown model", &otherAddress, TwoTriangles()},
                  {"no model name", &noName, TwoTriangles()},
                  {"no mesh", nullptr, tools::ModelFileWriter().Build()},
                  {"a mesh without triangle tables", nullptr, TwoTriangles(tools::kModelMemoryMeshTag)},
                  {"no triangle", nullptr, withCount(0)},
                  {"two stray indices", nullptr, withCount(2)}};
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    Use(std::move(c.file));
    Vector3 point = kept;
    Vector3 direction = kept;
    SampleModelSurface(point, direction, generator, c.field != nullptr ? c.field : field(),
                       Vector3(2.0f, 2.0f, 2.0f));
    ExpectSameBits(point, kept);
    ExpectSameBits(direction, kept);
  }

  // A description with a negative count, which no loaded file gives, has
  // no triangle either.
  ModelMeshDescription mesh{};
  VisitModelMesh(model_->Data(), [](const ModelMeshDescription& m, void* out) {
    *static_cast<ModelMeshDescription*>(out) = m;
  }, &mesh);
  // Calls the triangle step directly with a copied description, bypassing the lookup by name. A
  // signed count of -3 has to be refused before it is used to choose a triangle.
  mesh.IndexCount = -3;
  Vector3 point = kept;
  Vector3 direction = kept;
  ModelSurfaceQuery query{&generator, &point, &direction, false};
  SampleModelTriangle(mesh, &query);
  EXPECT_FALSE(query.Sampled);
  ExpectSameBits(point, kept);
}

TEST(EmissionShapeInitTest, PointAndCubeShapesOfARecord) {
  test::EmitterRecordFile file(NodeTypeConst_EmitterQuad);
  file.U32("GenerateShapeType", GenerateShapeTypeConst_Point);
  const res::Quad* point = file.Load<res::Quad>();
  XorShiftRandom generator = SeededGenerator(1);
  Vector3 position(9, 9, 9);
  Vector3 direction(9, 9, 9);
  // The starting nines show that both vectors are written. A point shape gives the origin with w 1
  // and a direction of all ones, which is not unit length.
  InitGenerationShape(point, generator, position, direction);
  ExpectSameBits(position, Vector3(0, 0, 0, 1));
  ExpectSameBits(direction, Vector3(1, 1, 1, 1));

  test::EmitterRecordFile cubeFile(NodeTypeConst_EmitterQuad);
  cubeFile.U32("GenerateShapeType", GenerateShapeTypeConst_Cube)
      .F32("GenerateShapeHollowRatio", 1.0f)
      .Vec("GenerateShapeSize", 1.0f, 2.0f, 3.0f)
      // A quarter turn about Z, as stored (radians): x goes to y.
      .Vec("GenerateShapeRotation", 0.0f, 0.0f, 1.5707964f);
  const res::Quad* cube = cubeFile.Load<res::Quad>();
  for (int i = 0; i < 50; ++i) {
    // Copied anew in each round, because the initialiser is expected to consume the same draws as
    // a bare SampleCube.
    XorShiftRandom replay = generator;
    InitGenerationShape(cube, generator, position, direction);
    Vector3 unrotated;
    SampleCube(unrotated, replay, 1.0f, Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_NEAR(position.y, unrotated.x, 1e-5f);
    EXPECT_NEAR(position.x, -unrotated.y, 1e-5f);
    EXPECT_EQ(position.z, unrotated.z);
    EXPECT_NEAR(LengthVector3(direction), 1.0f, 1e-6f);
    // The direction is the unrotated point's largest axis, turned.
    const float ax = std::fabs(unrotated.x);
    const float ay = std::fabs(unrotated.y);
    const float az = std::fabs(unrotated.z);
    // With (0.5, -2, 1.5) the y axis is largest, so the direction is (0, -1, 0) before the turn.
    // The quarter turn sends (x, y) to (-y, x), giving a direction x of 1.
    if (az > ax && az > ay) {
      EXPECT_NEAR(direction.z, unrotated.z > 0 ? 1.0f : -1.0f, 1e-6f);
    } else if (ay > ax) {
      EXPECT_NEAR(direction.x, unrotated.y > 0 ? -1.0f : 1.0f, 1e-6f);
    } else {
      EXPECT_NEAR(direction.y, unrotated.x > 0 ? 1.0f : -1.0f, 1e-6f);
    }
  }
}

TEST(EmissionShapeInitTest, AnUnknownShapeTypeLeavesPositionAndDirection) {
  test::EmitterRecordFile file(NodeTypeConst_EmitterQuad);
  file.U32("GenerateShapeType", 9);
  const res::Quad* record = file.Load<res::Quad>();
  XorShiftRandom generator = SeededGenerator(1);
  const XorShiftRandom before = generator;
  Vector3 position(9, 8, 7);
  Vector3 direction(6, 5, 4);
  InitGenerationShape(record, generator, position, direction);
  ExpectSameBits(position, Vector3(9, 8, 7));
  ExpectSameBits(direction, Vector3(6, 5, 4));
  // An unknown type must not draw either, or the values that follow in the stream would change.
  ExpectSameState(generator, before);
}

TEST(EmissionShapeInitTest, SphereDirectionsAreRadialAndCylinderDirectionsHorizontal) {
  XorShiftRandom generator = SeededGenerator(8);
  Matrix44 rotation;
  // Zero angles leave points unturned, so position and direction can be compared directly.
  MakeShapeRotation(rotation, Vector3(0.0f, 0.0f, 0.0f));
  for (int i = 0; i < 50; ++i) {
    Vector3 position;
    Vector3 direction;
    InitSphereGenerationPosition(position, direction, generator, 0.5f, Vector3(1, 2, 3), rotation,
                                 0.0f, 360.0f, 0.0f, 180.0f);
    const float length = LengthVector3(position);
    // The direction is the position divided by its length, not the surface normal, which would
    // differ on an ellipsoid of size 1, 2, 3.
    EXPECT_NEAR(direction.x * length, position.x, 1e-5f);
    EXPECT_NEAR(direction.z * length, position.z, 1e-5f);
    InitCylinderGenerationPosition(position, direction, generator, 0.5f, Vector3(1, 2, 3), rotation,
                                   0.0f, 360.0f);
    EXPECT_EQ(direction.y, 0.0f);
    EXPECT_NEAR(LengthVector3(direction), 1.0f, 1e-6f);
    // A positive dot product means the horizontal direction points away from the axis, not towards
    // it.
    EXPECT_GT(direction.x * position.x + direction.z * position.z, 0.0f);
  }
}

}  // namespace
}  // namespace lm3
