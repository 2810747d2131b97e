#pragma once
// The bytes of the game's own binary files: little-endian values and varints written, and read
// back with every read checked against the bytes that are there.
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace parkade {

class ByteWriter {
public:
    template <typename T>
    void Put(T v) {
        // Little-endian on every machine we ship to; the assert keeps it honest.
        static_assert(std::endian::native == std::endian::little);
        out_.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
    void Bytes(const char* p, size_t n) { out_.append(p, n); }
    void Varint(uint64_t v) {
        for (; v >= 0x80; v >>= 7) out_.push_back(static_cast<char>((v & 0x7f) | 0x80));
        out_.push_back(static_cast<char>(v));
    }
    std::string take() { return std::move(out_); }

private:
    std::string out_;
};

class ByteReader {
public:
    explicit ByteReader(std::string_view in) : in_(in) {}
    template <typename T>
    bool Get(T& v) {
        if (in_.size() - at_ < sizeof v) return false;
        std::memcpy(&v, in_.data() + at_, sizeof v);
        at_ += sizeof v;
        return true;
    }
    bool Varint(uint64_t& v) {
        v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            uint8_t b = 0;
            if (!Get(b)) return false;
            v |= static_cast<uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return shift < 63 || b <= 1;  // no bits past the 64th
        }
        return false;
    }
    size_t left() const { return in_.size() - at_; }
    std::string_view Rest() const { return in_.substr(at_); }

private:
    std::string_view in_;
    size_t at_ = 0;
};

// Signed values as varints: small either way round, small in bytes.
inline uint64_t ZigZag(int64_t v) { return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63); }
inline int64_t UnZigZag(uint64_t v) { return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1); }

// Sets the reason a read stopped; false, for `return Refuse(...)`.
inline bool Refuse(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

}  // namespace parkade
