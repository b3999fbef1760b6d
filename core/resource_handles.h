#ifndef LUMORA_CORE_RESOURCE_HANDLES_H
#define LUMORA_CORE_RESOURCE_HANDLES_H

#include <cstdint>

namespace lm3 {

class DrawInfo;

namespace lmsln {

// A loaded effect file, as the host side holds it.
class HandleBase {
 public:
  virtual ~HandleBase() = default;
  // The loaded, relocated effect file.
  virtual void* GetData() = 0;
};

}  // namespace lmsln

namespace texture {

// A loaded texture, as the host side holds it.
class HandleBase {
 public:
  virtual ~HandleBase() = default;
  // Makes the texture the renderer's current texture of the stage for the
  // next draw; the draw context is passed along but not read.
  virtual void Bind(std::uint32_t stage, DrawInfo* info) = 0;
};

}  // namespace texture

}  // namespace lm3

#endif  // LUMORA_CORE_RESOURCE_HANDLES_H
