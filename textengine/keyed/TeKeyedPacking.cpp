// Packing and unpacking of keyed items: hexadecimal number texts, repeats folded into runs, byte blocks.
#include "TeKeyedPacking.h"

#include "TeMultiByte.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Turns the fields of one item into a byte string and back. Writing starts with te_pack_begin,
// appends elements at `used` and ends with te_pack_finish, which closes the item and shortens it
// in place. Reading starts with te_unpack_begin and moves one cursor through the data, so elements
// must be asked for in the order they were written. Both sides remember the last number: a repeat
// mark carries no value and has a meaning only after the elements before it. The two item header
// functions stand apart and use digits of fixed width.
constexpr std::int32_t kNumberRoom = 10;
// A number takes at most 10 bytes (tag, sign, 8 digits), so one growth by 300 covers it and spares
// many later resizes.
constexpr std::int32_t kNumberGrowth = 300;
// A block adds its tag, up to 8 digits and a comma to its bytes, 10 at most, so 11 is enough.
constexpr std::int32_t kBlockExtra = 11;
constexpr std::int32_t kBlockGrowth = 311;
// Longer runs are split: 130 equal repeats become a run of 127 and a run of 3.
constexpr int kLongestRun = 127;
constexpr char kDigits[] = "0123456789ABCDEF";

int digitValue(unsigned char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    // Lower-case letters count as no digit, so a number text ends at one and an item header
    // holding one is refused.
    return -1;
}

bool isNumberChar(unsigned char c)
{
    return c == '-' || digitValue(c) >= 0;
}

unsigned char* bytesOf(TeMemHandle data)
{
    // The address goes stale when the handle is resized, so it is fetched anew after every growth.
    return static_cast<unsigned char*>(te_record_pointer(data, 0, false));
}

// Makes room for at least `needed` more bytes, growing by `growth` when short.
unsigned char* room(TePacker* p, std::int32_t needed, std::int32_t growth)
{
    // The size is raised only once, so `growth` must be no smaller than `needed`.
    if (te_record_count(p->data) - p->used < needed) {
        te_set_record_count(p->data, te_record_count(p->data) + growth);
    }
    return bytesOf(p->data) + p->used;
}

// Writes the magnitude in upper-case hexadecimal without leading zeros; returns the digit count.
int writeHex(unsigned char* out, std::uint32_t magnitude)
{
    char reversed[8];
    int n = 0;
    // The body runs once even for 0, which gives the text "0". For 0x1A it collects 'A', then '1',
    // and the loop below turns them round.
    do {
        reversed[n++] = kDigits[magnitude & 0xF];
        magnitude >>= 4;
    } while (magnitude != 0);
    for (int i = 0; i < n; ++i) {
        out[i] = static_cast<unsigned char>(reversed[n - 1 - i]);
    }
    return n;
}

// Parses an optional "-" and hexadecimal digits; more than 32 bits of magnitude is damage.
std::int32_t readNumberText(TeUnpacker* u, bool allowSign)
{
    bool negative = false;
    if (u->left > 0 && *u->at == '-') {
        negative = true;
        ++u->at;
        --u->left;
        ++u->consumed;
        if (!allowSign) {
            u->damaged = true;
        }
    }
    std::uint64_t value = 0;
    while (u->left > 0 && digitValue(*u->at) >= 0) {
        value = value * 16 + static_cast<std::uint64_t>(digitValue(*u->at));
        // Tested after each digit, so the value stays below 2^36 and cannot overflow 64 bits
        // however long the text is.
        if (value > 0xFFFFFFFFu) {
            u->damaged = true;
            value &= 0xFFFFFFFFu;
        }
        ++u->at;
        --u->left;
        ++u->consumed;
    }
    // -80000000 is the lowest 32-bit value and still fits. Without a sign the full 32 bits pass,
    // so FFFFFFFF comes back as -1.
    if (negative && value > 0x80000000u) {
        u->damaged = true;
    }
    const auto magnitude = static_cast<std::uint32_t>(value);
    // Negating as unsigned is defined for 0x80000000 too, where negating the signed value would
    // overflow.
    return static_cast<std::int32_t>(negative ? 0u - magnitude : magnitude);
}

void consume(TeUnpacker* u, std::int32_t n)
{
    u->at += n;
    u->left -= n;
    u->consumed += n;
}

// The block standing next, consumed: its bytes and length; null when no block stands next.
const unsigned char* takeBlock(TeUnpacker* u, std::int32_t* length)
{
    *length = 0;
    if (!te_unpack_at_block(u)) {
        return nullptr;
    }
    consume(u, 1);
    const std::int32_t declared = readNumberText(u, false);
    if (u->left > 0 && *u->at == ',') {
        consume(u, 1);
    } else {
        u->damaged = true;
    }
    // A length text above 7FFFFFFF arrives here as a negative number, so both tests are needed
    // before the cursor moves. On damage the rest of the data is used up, and no later call can
    // take block bytes for tags.
    if (declared < 0 || declared > u->left) {
        u->damaged = true;
        consume(u, u->left);
        return nullptr;
    }
    const unsigned char* bytes = u->at;
    consume(u, declared);
    if (u->budget > 0) {
        u->budgetUsed += declared;
    }
    *length = declared;
    return bytes;
}

// Copies a number element (tag and number text) during the fold; returns the bytes copied.
std::int32_t numberElementLength(const unsigned char* at, std::int32_t left)
{
    // Only measures: 1 for the tag, then 1 for each sign or digit, so 01 '1' 'A' gives 3. The
    // caller moves the bytes.
    std::int32_t n = 1;
    while (n < left && isNumberChar(at[n])) {
        ++n;
    }
    return n;
}

std::int32_t blockElementLength(const unsigned char* at, std::int32_t left)
{
    std::int32_t n = 1;
    std::int64_t length = 0;
    // Stops once the length exceeds what is left, so a long row of digits cannot overflow; the
    // result is then cut to `left`.
    while (n < left && digitValue(at[n]) >= 0 && length <= left) {
        length = length * 16 + digitValue(at[n]);
        ++n;
    }
    ++n;  // the comma
    return static_cast<std::int32_t>(std::min<std::int64_t>(n + length, left));
}

} // namespace

void te_pack_begin(TePacker* packer, TeMemHandle data)
{
    packer->data = data;
    packer->used = 0;
    packer->lastTag = 0;
    packer->lastValue = 0;
    te_set_record_count(data, 0);
}

void te_pack_number(TePacker* packer, std::uint8_t tag, std::int32_t value)
{
    unsigned char* out = room(packer, kNumberRoom, kNumberGrowth);
    // Values are compared, not tags: 26 as a 16-bit number gives 01 '1' 'A', and 26 again as a
    // 32-bit one gives the single byte 82. A lastTag of 0 means there is no earlier number to
    // repeat.
    if (packer->lastTag != 0 && value == packer->lastValue) {
        *out = static_cast<unsigned char>(tag | kTePackRepeat);
        packer->used += 1;
    } else {
        std::int32_t n = 0;
        out[n++] = tag;
        std::uint32_t magnitude = static_cast<std::uint32_t>(value);
        if (value < 0) {
            out[n++] = '-';
            magnitude = 0u - magnitude;
        }
        n += writeHex(out + n, magnitude);
        packer->used += n;
    }
    packer->lastTag = tag;
    packer->lastValue = value;
}

void te_pack_block(TePacker* packer, const void* bytes, std::int32_t length)
{
    if (length <= 0) {
        return;
    }
    unsigned char* out = room(packer, length + kBlockExtra, length + kBlockGrowth);
    std::int32_t n = 0;
    out[n++] = kTePackBlock;
    n += writeHex(out + n, static_cast<std::uint32_t>(length));
    out[n++] = ',';
    std::memcpy(out + n, bytes, static_cast<std::size_t>(length));
    // The last number is kept, as it is when a block is read, so a number after the block may
    // repeat the one before it.
    packer->used += n + length;
}

void te_pack_raw(TePacker* packer, const void* bytes, std::int32_t length)
{
    if (length <= 0) {
        return;
    }
    unsigned char* out = room(packer, length, length + kBlockGrowth);
    std::memcpy(out, bytes, static_cast<std::size_t>(length));
    packer->used += length;
    // The last number inside the raw elements is not known here, so the next number must be
    // written in full.
    packer->lastTag = 0;
}

void te_pack_finish(TePacker* packer)
{
    *room(packer, 1, 1) = kTePackEnd;
    packer->used += 1;
    unsigned char* bytes = bytesOf(packer->data);
    const std::int32_t total = packer->used;
    std::int32_t from = 0;
    std::int32_t to = 0;
    // Goes from element to element, because bytes inside a block can look like tags. No element
    // grows, so `to` never passes `from` and the fold can work in place.
    while (from < total) {
        const unsigned char b = bytes[from];
        std::int32_t length = 1;
        if ((b & kTePackRepeat) && (b & kTePackRun)) {
            length = 2;  // a run folded already (elements kept from a file)
        } else if (b & kTePackRepeat) {
            while (from + length < total && length < kLongestRun && bytes[from + length] == b) {
                ++length;
            }
            // Two repeats take two bytes either way, so folding pays from three on: five 81 bytes
            // become C1 05.
            if (length >= 3) {
                bytes[to++] = static_cast<unsigned char>(b | kTePackRun);
                bytes[to++] = static_cast<unsigned char>(length);
                from += length;
                continue;
            }
        } else if (b == kTePack16 || b == kTePack32) {
            length = numberElementLength(bytes + from, total - from);
        } else if (b == kTePackBlock) {
            length = blockElementLength(bytes + from, total - from);
        }
        length = std::clamp(length, 1, total - from);  // kept elements of a damaged file may claim more
        // Source and target can overlap once something has been folded, which rules out memcpy.
        std::memmove(bytes + to, bytes + from, static_cast<std::size_t>(length));
        to += length;
        from += length;
        // An end tag already present among raw elements ends the item here as well, and what
        // follows it is cut off.
        if (b == kTePackEnd) {
            break;
        }
    }
    packer->used = to;
    te_set_record_count(packer->data, to);
}

void te_unpack_begin(TeUnpacker* unpacker, const void* data, std::int32_t length)
{
    *unpacker = TeUnpacker{};
    unpacker->at = static_cast<const unsigned char*>(data);
    // Null data reads as an empty item, whatever length is given.
    unpacker->left = data ? length : 0;
}

std::int32_t te_unpack_number(TeUnpacker* u)
{
    // C1 05 stands for five numbers: the first read takes both bytes and sets `pending` to 4, and
    // the next four are served here without moving the cursor.
    if (u->pending > 0) {
        --u->pending;
    } else {
        // With a budget set, no new element is read as a number once the 2 or 4 bytes per number
        // and the block lengths have reached it.
        if (u->left <= 0 || (u->budget > 0 && u->budgetUsed >= u->budget)) {
            return 0;
        }
        const unsigned char b = *u->at;
        const std::uint8_t tag = b & 0x0F;
        if (tag != kTePack16 && tag != kTePack32) {
            // A block or the end tag is left where it stands, so a block function called next
            // still finds it.
            u->lastValue = 0;
        } else {
            consume(u, 1);
            u->lastTag = tag;
            if (b & kTePackRepeat) {
                if ((b & kTePackRun) && u->left > 0) {
                    const int n = *u->at;
                    consume(u, 1);
                    u->pending = n > 0 ? n - 1 : 0;
                }
            } else {
                u->lastValue = readNumberText(u, true);
            }
        }
    }
    if (u->budget > 0) {
        u->budgetUsed += u->lastTag == kTePack16 ? 2 : 4;
    }
    return u->lastValue;
}

std::int32_t te_unpack_block_into(TeUnpacker* unpacker, void* destination, std::int32_t capacity)
{
    std::int32_t length = 0;
    const unsigned char* bytes = takeBlock(unpacker, &length);
    // With capacity 0 the destination may be null. The returned length is the block's own and can
    // exceed what was copied.
    if (bytes && capacity > 0) {
        std::memcpy(destination, bytes, static_cast<std::size_t>(length < capacity ? length : capacity));
    }
    return length;
}

void te_unpack_wide_block_into(TeUnpacker* unpacker, void* destination, std::int32_t capacity)
{
    if (capacity <= 0) {
        te_unpack_block_into(unpacker, nullptr, 0);
        return;
    }
    // One unit more than the capacity is normalised, so a marked text still fills the field.
    std::vector<std::uint16_t> units(static_cast<std::size_t>(capacity) + 1);
    // For a field of 64 this reads up to 128 bytes into 65 units. The units start as zero, so a
    // short or absent block leaves zeros behind it.
    te_unpack_block_into(unpacker, units.data(), capacity * 2);
    te_normalize_wide_text(units.data(), capacity + 1, false);
    std::vector<unsigned char> narrow(static_cast<std::size_t>(capacity));
    te_default_text_out(units.data(), narrow.data(), nullptr, capacity);
    std::memcpy(destination, narrow.data(), narrow.size());
}

bool te_unpack_block_handle(TeUnpacker* unpacker, TeMemHandle handle)
{
    std::int32_t length = 0;
    const unsigned char* bytes = takeBlock(unpacker, &length);
    if (!bytes) {
        return false;
    }
    const std::int32_t size = te_record_size(handle);
    // Rounded up: 10 bytes in records of 4 give 3 records. An empty block gives 0 records and
    // still counts as found.
    te_set_record_count(handle, (length + size - 1) / size);
    if (length > 0) {
        std::memcpy(te_record_pointer(handle, 0, false), bytes, static_cast<std::size_t>(length));
    }
    return true;
}

const unsigned char* te_unpack_block_view(TeUnpacker* unpacker, std::int32_t* length)
{
    return takeBlock(unpacker, length);
}

const unsigned char* te_unpack_rest(TeUnpacker* unpacker, std::int32_t* length)
{
    const unsigned char* rest = unpacker->at;
    *length = unpacker->left;
    // te_pack_finish adds an end tag of its own; this one, written back among the elements, would
    // end the item too early.
    if (*length > 0 && rest[*length - 1] == kTePackEnd) {
        --*length;
    }
    consume(unpacker, unpacker->left);
    return rest;
}

bool te_unpack_at_block(const TeUnpacker* unpacker)
{
    return unpacker->left > 0 && *unpacker->at == kTePackBlock;
}

std::int64_t te_unpack_rest_size(const TeUnpacker* unpacker)
{
    // Counting runs on a copy, so the caller's cursor, budget and damage mark stay as they are.
    TeUnpacker u = *unpacker;
    // Repeats of a run already begun have no bytes left in the data and are counted first: 4
    // pending 16-bit numbers make 8.
    std::int64_t size = static_cast<std::int64_t>(u.pending) * (u.lastTag == kTePack16 ? 2 : 4);
    while (u.left > 0) {
        const unsigned char b = *u.at;
        const std::uint8_t tag = b & 0x0F;
        if (b == kTePackBlock) {
            std::int32_t length = 0;
            takeBlock(&u, &length);
            size += length;
        } else if ((tag == kTePack16 || tag == kTePack32) && (b & 0x30) == 0) {
            const int width = tag == kTePack16 ? 2 : 4;
            consume(&u, 1);
            std::int64_t count = 1;
            // A run counts for all its repeats, so C1 05 adds 10 bytes of memory size.
            if ((b & kTePackRepeat) && (b & kTePackRun) && u.left > 0) {
                count = *u.at;
                consume(&u, 1);
            } else if (!(b & kTePackRepeat)) {
                readNumberText(&u, true);
            }
            size += count * width;
        } else {
            break;  // the end tag, or a byte that is no tag: the item ends here
        }
    }
    return size;
}

void te_encode_item_header(char* out, std::int16_t key, std::uint32_t length, std::uint32_t value)
{
    auto put = [&](int at, std::uint32_t v, int digits) {
        // Filled from the last digit backwards, which also writes the leading zeros: 26 in 8
        // digits is 0000001A.
        for (int i = digits - 1; i >= 0; --i) {
            out[at + i] = kDigits[v & 0xF];
            v >>= 4;
        }
    };
    // The cast holds a negative key to 4 digits: -1 is written as FFFF and decoded to -1 again.
    put(0, static_cast<std::uint16_t>(key), 4);
    put(4, length, 8);
    put(12, value, 8);
}

bool te_decode_item_header(const char* in, std::int16_t* key, std::uint32_t* length, std::uint32_t* value)
{
    auto get = [&](int at, int digits, std::uint32_t* out) {
        std::uint32_t v = 0;
        for (int i = 0; i < digits; ++i) {
            const int d = digitValue(static_cast<unsigned char>(in[at + i]));
            if (d < 0) {
                return false;
            }
            v = v << 4 | static_cast<std::uint32_t>(d);
        }
        *out = v;
        return true;
    };
    std::uint32_t k = 0;
    // On failure `length` and `value` may already have been changed; `key` is set only when all
    // the digits are good.
    if (!get(0, 4, &k) || !get(4, 8, length) || !get(12, 8, value)) {
        return false;
    }
    *key = static_cast<std::int16_t>(static_cast<std::uint16_t>(k));
    return true;
}
