#ifndef LUMORA_PLUGIN_ADAPTERS_FILE_BLOCK_H
#define LUMORA_PLUGIN_ADAPTERS_FILE_BLOCK_H

#include <cstdint>
#include <memory>

namespace lm3 {

// The contents of one file read whole. Empty: no data, size 0. Moving a block
// leaves the source empty.
class FileBlock {
 public:
  FileBlock() = default;
  FileBlock(std::unique_ptr<std::uint8_t[]> data, std::uint32_t size)
      : data_(std::move(data)), size_(data_ ? size : 0) {}
  FileBlock(FileBlock&& other) noexcept : data_(std::move(other.data_)), size_(other.size_) {
    other.size_ = 0;
  }
  FileBlock& operator=(FileBlock&& other) noexcept {
    data_ = std::move(other.data_);
    size_ = other.size_;
    other.size_ = 0;
    return *this;
  }

  // Reads the file through the host's storage (defined with the host's
  // functions, in the plug-in's Windows half). A file that cannot be opened
  // is logged as "%1:failed to load file"; one that cannot be read whole
  // leaves the block empty without a log line. False in both cases.
  bool Read(const char16_t* fileName);

  void Free() {
    data_.reset();
    size_ = 0;
  }

  std::uint8_t* data() const { return data_.get(); }
  std::uint32_t size() const { return size_; }
  bool empty() const { return data_ == nullptr; }

 private:
  std::unique_ptr<std::uint8_t[]> data_;
  std::uint32_t size_ = 0;
};

}  // namespace lm3

#endif  // LUMORA_PLUGIN_ADAPTERS_FILE_BLOCK_H
