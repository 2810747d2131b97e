#include "game/state/vehicle_records_file.h"

#include "game/state/vehicle_info_archive.h"

#include <cereal/archives/portable_binary.hpp>
#include <cereal/types/string.hpp>
#include <cereal/types/vector.hpp>

#include <cmath>
#include <sstream>
#include <streambuf>

namespace parkade {

// Writing goes through cereal's own serialisation of the record, so the layout is exactly the
// archive's; reading is done field by field below, to check every length on the way.

namespace {

// Reads straight out of the caller's bytes and says how many are left.
class ByteSource : public std::streambuf {
public:
    explicit ByteSource(std::string_view bytes) {
        char* begin = const_cast<char*>(bytes.data());  // only ever read
        setg(begin, begin, begin + bytes.size());
    }
    uint64_t left() const { return static_cast<uint64_t>(egptr() - gptr()); }
};

struct BadFile {
    std::string reason;
};

// The smallest a record can be: ten empty texts (their lengths), five floats, three integers
// and the flag.
constexpr uint64_t kSizeTagBytes = sizeof(cereal::size_type);
constexpr uint64_t kMinRecordBytes = 10 * kSizeTagBytes + 5 * sizeof(float) +
                                     3 * sizeof(int32_t) + 1;

class RecordReader {
public:
    explicit RecordReader(std::string_view bytes) : source_(bytes), stream_(&source_) {}

    std::vector<VehicleInfo> ReadAll() {
        // The archive's constructor reads the endianness byte.
        if (source_.left() < 1) throw BadFile{"the file is empty"};
        if (static_cast<uint8_t>(source_.sgetc()) > 1) throw BadFile{"it has no archive header"};
        cereal::PortableBinaryInputArchive ar(stream_);
        cereal::size_type count = 0;
        ar(cereal::make_size_tag(count));
        if (count > source_.left() / kMinRecordBytes)
            throw BadFile{"it says " + std::to_string(count) + " records but holds " +
                          std::to_string(source_.left()) + " bytes"};
        std::vector<VehicleInfo> records(static_cast<size_t>(count));
        for (VehicleInfo& v : records) Read(ar, v);
        if (source_.left() != 0)
            throw BadFile{std::to_string(source_.left()) + " bytes follow the records"};
        return records;
    }

private:
    void Read(cereal::PortableBinaryInputArchive& ar, VehicleInfo& v) {
        for (std::string* s : {&v.VehicleName, &v.Layout, &v.Drive, &v.Engine, &v.Power,
                               &v.Torque, &v.Gear, &v.Weight, &v.Turbo, &v.Speed})
            ReadText(ar, *s);
        for (float* f : {&v.Bar1, &v.Bar2, &v.Bar3, &v.Bar4, &v.Bar5}) {
            ar(*f);
            if (!std::isfinite(*f)) throw BadFile{"a stat value is not a number"};
        }
        ar(v.Price);
        // Read as a byte: any other value in a bool would be undefined.
        uint8_t locked = 0;
        ar(locked);
        if (locked > 1) throw BadFile{"a lock flag reads " + std::to_string(locked)};
        v.VehicleLocked = locked == 1;
        ar(v.UpgradeNo, v.UpgradePrice);
    }

    void ReadText(cereal::PortableBinaryInputArchive& ar, std::string& s) {
        cereal::size_type length = 0;
        ar(cereal::make_size_tag(length));
        if (length > source_.left())
            throw BadFile{"a text of " + std::to_string(length) + " bytes is longer than the " +
                          std::to_string(source_.left()) + " left"};
        s.resize(static_cast<size_t>(length));
        ar(cereal::binary_data(s.data(), s.size()));
    }

    ByteSource source_;
    std::istream stream_;
};

}  // namespace

std::string EncodeVehicleRecords(std::span<const VehicleInfo> records) {
    std::ostringstream out(std::ios::binary);
    {
        cereal::PortableBinaryOutputArchive ar(out);
        std::vector<VehicleInfo> all(records.begin(), records.end());
        ar(all);
    }
    return std::move(out).str();
}

std::optional<std::vector<VehicleInfo>> DecodeVehicleRecords(std::string_view bytes,
                                                             std::string& error) {
    try {
        return RecordReader(bytes).ReadAll();
    } catch (const BadFile& bad) {
        error = bad.reason;
    } catch (const cereal::Exception&) {
        error = "it ends inside a record";
    }
    return std::nullopt;
}

}  // namespace parkade
