/*
 * Checks that the offsets, counts and lengths inside a TrueType file fit each other and the file,
 * before a rasteriser follows them. Validate builds a Checker for one call, and its Run goes
 * through the tables in a fixed order, because later steps rely on what earlier ones stored: the
 * table positions, the units per em, the loca format, and the glyph and metric counts. The first
 * failed check stops the run and leaves its reason in `why`; on success `why` is untouched. Tables
 * or formats marked as not read are passed over.
 */
#include "engine/ui/FontCheck.h"

#include <cstdint>
#include <vector>

namespace FontCheck {

namespace {

// Bounds-checked big-endian reads over the whole file. Every read is checked
// against the file's end: reads inside the file are safe for the rasteriser
// even where a table's own length would be exceeded.
class Bytes {
public:
    Bytes(const unsigned char* data, size_t size) : data_(data), size_(size) {}
    size_t size() const { return size_; }
    // Subtracts instead of adding, so a huge offset or length cannot wrap around. For a file of
    // 100 bytes, offset 96 with length 4 passes and offset 97 with length 4 does not.
    bool Has(uint64_t offset, uint64_t length) const { return offset <= size_ && length <= size_ - offset; }
    // The reads index straight into the data with no test of their own: the caller must have
    // established the range first, through Need or a comparison with a table's or glyph's end.
    uint16_t U16(uint64_t at) const { return static_cast<uint16_t>((data_[at] << 8) | data_[at + 1]); }
    // Gives the same two bytes a sign, 0xFFFF being -1; glyph boxes and contour counts need it.
    int16_t S16(uint64_t at) const { return static_cast<int16_t>(U16(at)); }
    uint32_t U32(uint64_t at) const {
        return (static_cast<uint32_t>(data_[at]) << 24) | (static_cast<uint32_t>(data_[at + 1]) << 16) |
               (static_cast<uint32_t>(data_[at + 2]) << 8) | data_[at + 3];
    }
    uint8_t U8(uint64_t at) const { return data_[at]; }

private:
    const unsigned char* data_;
    size_t size_;
};

// The offset counts from the start of the file, also inside a collection. The 64-bit fields let
// 32-bit values from the file be added without overflow.
struct Table {
    uint64_t offset = 0, length = 0;
    bool present = false;
};

class Checker {
public:
    Checker(const unsigned char* data, size_t size) : b_(data, size) {}

    bool Run(std::string& why) {
        // Must be set before the first check, because Fail writes through the pointer without
        // testing it.
        why_ = &why;
        return Directory() && Head() && Maxp() && Hhea() && Hmtx() && Cmap() && Loca() && Glyphs() && Kern() &&
               Gpos();
    }

private:
    // Always returns false, so a check can report and leave in one statement.
    bool Fail(const std::string& what) {
        *why_ = what;
        return false;
    }
    bool Need(uint64_t offset, uint64_t length, const char* what) {
        if (b_.Has(offset, length)) return true;
        return Fail(std::string(what) + " lies outside the file");
    }

    bool Directory() {
        if (!Need(0, 12, "the font header")) return false;
        uint32_t tag = b_.U32(0);
        if (tag == 0x74746366) { // 'ttcf': a collection; the first font is used
            if (!Need(0, 16, "the collection header")) return false;
            if (b_.U32(8) < 1) return Fail("the collection holds no font");
            // Stays 0 for a plain font file, so the reads below work for both cases.
            start_ = b_.U32(12);
            if (!Need(start_, 12, "the collection's first font")) return false;
            tag = b_.U32(start_);
        }
        if (tag == 0x4F54544F) return Fail("CFF outlines are not supported");
        if (tag != 0x00010000 && tag != 0x74727565) return Fail("not a TrueType font");
        // The 12-byte header is followed by one 16-byte record per table, with the name at 0, the
        // offset at 8 and the length at 12. A font with 12 tables needs 192 bytes of records.
        const uint16_t count = b_.U16(start_ + 4);
        if (!Need(start_ + 12, 16ull * count, "the table directory")) return false;
        for (uint16_t i = 0; i < count; ++i) {
            const uint64_t rec = start_ + 12 + 16ull * i;
            Table t{b_.U32(rec + 8), b_.U32(rec + 12), true};
            // Applies to every table, including those nobody reads later. From here on, a
            // comparison with a table's length is enough to keep a read inside the file.
            if (!b_.Has(t.offset, t.length)) return Fail("a table lies outside the file");
            const uint32_t name = b_.U32(rec);
            // Packs the four letters in the byte order U32 uses, so names compare as plain
            // numbers.
            auto is = [name](const char* n) {
                return name == (static_cast<uint32_t>(n[0]) << 24 | static_cast<uint32_t>(n[1]) << 16 |
                                static_cast<uint32_t>(n[2]) << 8 | static_cast<uint32_t>(n[3]));
            };
            // The rasteriser takes the first table of each name.
            auto keep = [&](Table& slot) {
                if (!slot.present) slot = t;
            };
            if (is("cmap")) keep(cmap_);
            else if (is("head")) keep(head_);
            else if (is("hhea")) keep(hhea_);
            else if (is("hmtx")) keep(hmtx_);
            else if (is("maxp")) keep(maxp_);
            else if (is("loca")) keep(loca_);
            else if (is("glyf")) keep(glyf_);
            else if (is("kern")) keep(kern_);
            else if (is("GPOS")) keep(gpos_);
        }
        // kern and GPOS are not required: Kern and Gpos accept a font without them.
        if (!cmap_.present || !head_.present || !hhea_.present || !hmtx_.present)
            return Fail("a required table (cmap, head, hhea, hmtx) is missing");
        if (!glyf_.present) return Fail("CFF outlines are not supported (no glyf table)");
        if (!loca_.present) return Fail("the loca table is missing");
        if (!maxp_.present) return Fail("the maxp table is missing");
        return true;
    }

    bool Head() {
        if (head_.length < 54) return Fail("the head table is too short");
        unitsPerEm_ = b_.U16(head_.offset + 18);
        // The rasteriser divides by this value to get its scale, so 0 must not pass. Glyph also
        // derives its box limit from it.
        if (unitsPerEm_ < 16 || unitsPerEm_ > 16384) return Fail("the head table's units per em are out of range");
        // 0 means 16-bit loca entries and 1 means 32-bit ones; GlyphOffset and Loca depend on
        // there being no third case.
        locFormat_ = b_.U16(head_.offset + 50);
        if (locFormat_ > 1) return Fail("the head table's index-to-location format is unknown");
        return true;
    }

    bool Maxp() {
        if (maxp_.length < 6) return Fail("the maxp table is too short");
        // This count sizes the checks of hmtx and loca as well as the state_ array.
        numGlyphs_ = b_.U16(maxp_.offset + 4);
        if (numGlyphs_ < 1) return Fail("the font has no glyphs");
        return true;
    }

    bool Hhea() {
        if (hhea_.length < 36) return Fail("the hhea table is too short");
        numLongMetrics_ = b_.U16(hhea_.offset + 34);
        // Glyphs past the last full record reuse its advance, so there must be at least one.
        if (numLongMetrics_ < 1) return Fail("the hhea table lists no horizontal metrics");
        return true;
    }

    bool Hmtx() {
        // A full record takes 4 bytes, an advance and a side bearing; each glyph beyond those has
        // only a 2-byte bearing. For 100 glyphs and 80 full records that is 320 + 40 = 360 bytes.
        // The test keeps the subtraction from going below zero.
        uint64_t need = 4ull * numLongMetrics_;
        if (numGlyphs_ > numLongMetrics_) need += 2ull * (numGlyphs_ - numLongMetrics_);
        if (hmtx_.length < need) return Fail("the hmtx table is shorter than its glyphs need");
        return true;
    }

    bool Cmap() {
        const uint64_t cmap = cmap_.offset;
        if (!Need(cmap, 4, "the cmap header")) return false;
        const uint16_t count = b_.U16(cmap + 2);
        if (!Need(cmap + 4, 8ull * count, "the cmap encoding records")) return false;
        // The rasteriser keeps the last Unicode encoding it understands.
        uint64_t map = 0;
        // There is no break: a later matching record replaces an earlier one. Only the map chosen
        // in the end is checked, since it is the one that will be read.
        for (uint16_t i = 0; i < count; ++i) {
            const uint64_t rec = cmap + 4 + 8ull * i;
            const uint16_t platform = b_.U16(rec), encoding = b_.U16(rec + 2);
            if ((platform == 3 && (encoding == 1 || encoding == 10)) || platform == 0) map = cmap + b_.U32(rec + 4);
        }
        if (map == 0) return Fail("the cmap table has no Unicode encoding");
        if (!Need(map, 4, "the character map")) return false;
        switch (b_.U16(map)) {
        case 0: {
            const uint16_t bytes = b_.U16(map + 2);
            // A length field smaller than the 6-byte header still requires the header.
            return Need(map, bytes < 6 ? 6 : bytes, "the character map (format 0)");
        }
        case 6:
            if (!Need(map, 10, "the character map (format 6)")) return false;
            // The 10-byte header is followed by 2 bytes per character: a count of 50 needs 100
            // bytes.
            return Need(map + 10, 2ull * b_.U16(map + 8), "the character map (format 6)");
        case 4:
            return CmapFormat4(map);
        case 12:
        case 13:
            if (!Need(map, 16, "the character map (format 12)")) return false;
            // Both formats share this layout of 12-byte groups. The count has 32 bits, so the
            // product is formed in 64 to keep it from wrapping.
            return Need(map + 16, 12ull * b_.U32(map + 12), "the character map's groups");
        default:
            return Fail("the character map's format is not supported");
        }
    }

    // Checks the segment arrays, their order and each segment's glyph list, which together decide
    // where a lookup in this format reads.
    bool CmapFormat4(uint64_t map) {
        if (!Need(map, 14, "the character map (format 4)")) return false;
        const uint16_t segX2 = b_.U16(map + 6);
        const uint32_t seg = segX2 >> 1;
        // The file stores twice the segment count, so an odd value cannot be right.
        if (seg == 0 || (segX2 & 1)) return Fail("the character map's segment count is wrong");
        // The lookup is a binary search driven by the header's own search
        // fields: they must be the ones the segment count implies.
        uint32_t power = 1, selector = 0;
        // Finds the largest power of two that is not above the segment count. For 39 segments
        // power is 32 and selector 5, so the header must hold 64, 5 and 2 * (39 - 32) = 14.
        while (power * 2 <= seg) {
            power *= 2;
            ++selector;
        }
        if (b_.U16(map + 8) != 2 * power || b_.U16(map + 10) != selector || b_.U16(map + 12) != 2 * (seg - power))
            return Fail("the character map's search fields do not match its segments");
        // Four arrays of 2 bytes per segment follow each other, with 2 bytes of padding after the
        // first. Together they take 8 * seg + 2 bytes, 314 for 39 segments.
        const uint64_t ends = map + 14, starts = ends + 2ull * seg + 2, deltas = starts + 2ull * seg,
                       ranges = deltas + 2ull * seg;
        if (!Need(ends, 8ull * seg + 2, "the character map's segments")) return false;
        uint32_t previousEnd = 0;
        for (uint32_t i = 0; i < seg; ++i) {
            const uint16_t end = b_.U16(ends + 2ull * i), start = b_.U16(starts + 2ull * i);
            // The binary search needs ascending ends; equal neighbours are let through.
            if (i > 0 && end < previousEnd) return Fail("the character map's segments are not in order");
            previousEnd = end;
            const uint16_t rangeOffset = b_.U16(ranges + 2ull * i);
            if (rangeOffset != 0 && start <= end) {
                // A range offset counts from its own position in the file, and the segment's last
                // character reads furthest. With the entry at 1000, an offset of 20 and characters
                // 65 to 90, the last read is at 1000 + 20 + 50 = 1070, so checking that one covers
                // the list.
                const uint64_t last = ranges + 2ull * i + rangeOffset + 2ull * (end - start);
                if (!Need(last, 2, "a character map segment's glyph list")) return false;
            }
        }
        return true;
    }

    // Returns an offset within the glyf table. The short format stores half the value: an entry of
    // 150 means byte 300. Loca must have checked the table's length before other code calls this.
    uint64_t GlyphOffset(uint32_t index) const {
        return locFormat_ == 0 ? 2ull * b_.U16(loca_.offset + 2ull * index) : b_.U32(loca_.offset + 4ull * index);
    }

    bool Loca() {
        // There is one entry more than glyphs, because a glyph ends where the next begins. 100
        // glyphs need 202 bytes in the short format and 404 in the long one.
        const uint64_t need = (locFormat_ == 0 ? 2ull : 4ull) * (numGlyphs_ + 1ull);
        if (loca_.length < need) return Fail("the loca table is shorter than its glyphs need");
        // Includes the extra last entry. An offset equal to the table's length is allowed, as it
        // marks the end of the last glyph.
        for (uint32_t i = 0; i <= numGlyphs_; ++i)
            if (GlyphOffset(i) > glyf_.length) return Fail("a glyph lies outside the glyf table");
        return true;
    }

    bool Glyphs() {
        // 0: not seen, 1: being walked (a cycle if met again), 2: fine.
        state_.assign(numGlyphs_, 0);
        for (uint32_t i = 0; i < numGlyphs_; ++i)
            if (!Glyph(i, 0)) return false;
        return true;
    }

    // Checks one glyph and, through CompositeGlyph, the parts it is made of. Parts shared by many
    // glyphs are walked once, since state 2 returns at once. The depth limit bounds the recursion
    // and reports the same error as a cycle.
    bool Glyph(uint32_t index, int depth) {
        if (state_[index] == 2) return true;
        if (state_[index] == 1 || depth > 16) return Fail("a composite glyph refers to itself");
        state_[index] = 1;
        // Two neighbouring entries bound the glyph; equal ones mean it has no outline, as for a
        // space.
        const uint64_t from = GlyphOffset(index), to = GlyphOffset(index + 1);
        if (from < to) {
            const uint64_t g = glyf_.offset + from, end = glyf_.offset + to;
            if (to - from < 10) return Fail("a glyph is too short");
            const int16_t x0 = b_.S16(g + 2), y0 = b_.S16(g + 4), x1 = b_.S16(g + 6), y1 = b_.S16(g + 8);
            // Allows a box of four ems a side, 8192 units at 2048 per em. The box decides the size
            // of the bitmap: at 40 pixels per em the limit is about 160 pixels before padding.
            const int32_t limit = 4 * static_cast<int32_t>(unitsPerEm_);
            if (x0 > x1 || y0 > y1 || x1 - x0 > limit || y1 - y0 > limit)
                return Fail("a glyph's box is out of proportion");
            // The sign selects the kind: positive for a glyph with its own contours, negative for
            // one composed of others. Zero needs neither walk.
            const int16_t contours = b_.S16(g);
            if (contours > 0 && !SimpleGlyph(g, end, contours)) return false;
            if (contours < 0 && !CompositeGlyph(g, end, depth)) return false;
        }
        state_[index] = 2;
        return true;
    }

    bool SimpleGlyph(uint64_t g, uint64_t end, int16_t contours) {
        const uint64_t endPts = g + 10;
        // Covers the array of contour ends and the 2-byte instruction length behind it, both read
        // below.
        if (endPts + 2ull * contours + 2 > end) return Fail("a glyph's contours overrun it");
        int32_t previous = -1;
        for (int16_t c = 0; c < contours; ++c) {
            const int32_t e = b_.U16(endPts + 2ull * c);
            // Each entry is the index of a contour's last point, so the last one gives the point
            // count: ends 3 and 7 mean 8 points. Starting from -1 lets the first contour end at
            // point 0.
            if (e <= previous) return Fail("a glyph's contour ends are not increasing");
            previous = e;
        }
        const uint64_t points = static_cast<uint64_t>(previous) + 1;
        const uint16_t instructions = b_.U16(endPts + 2ull * contours);
        // Skips the instructions without a test here: there is at least one point, so the flag
        // loop compares `at` with `end` before the next read.
        uint64_t at = endPts + 2ull * contours + 2 + instructions;
        // Flags, with their repeat counts, then the x and y coordinates whose
        // sizes the flags give: walked as the rasteriser walks them.
        std::vector<uint8_t>& flags = flags_;
        flags.clear();
        while (flags.size() < points) {
            if (at >= end) return Fail("a glyph's flags overrun it");
            const uint8_t f = b_.U8(at++);
            uint32_t repeat = 0;
            // Bit 8 announces a byte with the number of extra repeats: a count of 3 gives the same
            // flag to four points. Repeats beyond the last point are dropped.
            if (f & 8) {
                if (at >= end) return Fail("a glyph's flags overrun it");
                repeat = b_.U8(at++);
            }
            for (uint32_t r = 0; r <= repeat && flags.size() < points; ++r)
                flags.push_back(f);
        }
        // Bit 2 means a one-byte x; without it, bit 16 means no bytes because x is unchanged, and
        // otherwise x takes two. Bits 4 and 32 do the same for y. A flag of 18 thus takes one byte
        // for x and two for y. Nothing is read here, so one test after both loops is enough.
        for (uint8_t f : flags)
            at += (f & 2) ? 1 : ((f & 16) ? 0 : 2);
        for (uint8_t f : flags)
            at += (f & 4) ? 1 : ((f & 32) ? 0 : 2);
        if (at > end) return Fail("a glyph's coordinates overrun it");
        return true;
    }

    // Walks the part records of a composite glyph, whose length depends on their flags, and checks
    // each part as a glyph of its own.
    bool CompositeGlyph(uint64_t g, uint64_t end, int depth) {
        uint64_t at = g + 10;
        for (bool more = true; more;) {
            if (at + 4 > end) return Fail("a composite glyph overruns it");
            const uint16_t flags = b_.U16(at), component = b_.U16(at + 2);
            at += 4;
            if (!(flags & 2)) return Fail("a composite glyph places a part by points, which is not supported");
            // Bit 1 selects 16-bit offsets over 8-bit ones. One scale, two scales or a 2x2 matrix
            // may follow, and the first bit set wins. Flags of 43 (32 + 8 + 2 + 1) make a record
            // of 4 + 4 + 2 = 10 bytes with another after it.
            at += (flags & 1) ? 4 : 2;
            if (flags & 8) at += 2;
            else if (flags & 64) at += 4;
            else if (flags & 128) at += 8;
            if (at > end) return Fail("a composite glyph overruns it");
            // An index past the last glyph is not followed, as state_ and loca have no entry for
            // it.
            if (component < numGlyphs_ && !Glyph(component, depth + 1)) return false;
            more = (flags & 32) != 0;
        }
        return true;
    }

    bool Kern() {
        if (!kern_.present) return true;
        const uint64_t k = kern_.offset;
        if (!Need(k, 4, "the kern table")) return false;
        // Only the first subtable is looked at; an empty table passes.
        if (b_.U16(k + 2) < 1) return true;
        if (!Need(k, 12, "the kern table")) return false;
        if (b_.U16(k + 8) != 1) return true; // not read
        // The pairs start after 18 bytes of headers and take 6 bytes each, so 100 pairs need 600
        // bytes.
        return Need(k + 18, 6ull * b_.U16(k + 10), "the kern table's pairs");
    }

    // The largest coverage index a coverage table can give, or -1 when it is
    // malformed; `ok` false when it lies outside the file.
    bool Coverage(uint64_t c, int64_t& largest) {
        // Remains -1 for an empty table or an unknown format, which PairAdjustment takes as
        // covering no glyph.
        largest = -1;
        if (!Need(c, 4, "a GPOS coverage table")) return false;
        const uint16_t format = b_.U16(c), count = b_.U16(c + 2);
        if (format == 1) {
            if (!Need(c + 4, 2ull * count, "a GPOS coverage table")) return false;
            // Format 1 is a plain list and a glyph's index is its position in it.
            largest = static_cast<int64_t>(count) - 1;
        } else if (format == 2) {
            if (!Need(c + 4, 6ull * count, "a GPOS coverage table")) return false;
            for (uint16_t i = 0; i < count; ++i) {
                const uint64_t r = c + 4 + 6ull * i;
                const uint16_t first = b_.U16(r), last = b_.U16(r + 2), startIndex = b_.U16(r + 4);
                if (first <= last) {
                    // Format 2 numbers the glyphs of a range upwards from startIndex: glyphs 40 to
                    // 49 starting at 10 end at index 19. The ranges need not be in order, so the
                    // maximum is kept.
                    const int64_t top = static_cast<int64_t>(startIndex) + (last - first);
                    if (top > largest) largest = top;
                }
            }
        }
        return true;
    }

    // Format 1 holds one 2-byte class per glyph after a 6-byte header, format 2 a list of 6-byte
    // ranges after a 4-byte one. Other formats pass with only their header checked.
    bool ClassDef(uint64_t c) {
        if (!Need(c, 4, "a GPOS class table")) return false;
        const uint16_t format = b_.U16(c);
        if (format == 1) {
            if (!Need(c, 6, "a GPOS class table")) return false;
            return Need(c + 6, 2ull * b_.U16(c + 4), "a GPOS class table");
        }
        if (format == 2) return Need(c + 4, 6ull * b_.U16(c + 2), "a GPOS class table");
        return true;
    }

    bool Gpos() {
        if (!gpos_.present) return true;
        const uint64_t p = gpos_.offset;
        if (!Need(p, 10, "the GPOS table")) return false;
        if (b_.U16(p) != 1 || b_.U16(p + 2) != 0) return true; // not read
        // Offsets in this table nest: the list counts from the table, a lookup from the list, and
        // a subtable from its lookup. Each level is checked before the next offset is read from
        // it.
        const uint64_t list = p + b_.U16(p + 8);
        if (!Need(list, 2, "the GPOS lookups")) return false;
        const uint16_t lookups = b_.U16(list);
        if (!Need(list + 2, 2ull * lookups, "the GPOS lookups")) return false;
        for (uint16_t i = 0; i < lookups; ++i) {
            const uint64_t lookup = list + b_.U16(list + 2 + 2ull * i);
            if (!Need(lookup, 6, "a GPOS lookup")) return false;
            if (b_.U16(lookup) != 2) continue; // only pair adjustments are read
            const uint16_t subtables = b_.U16(lookup + 4);
            if (!Need(lookup + 6, 2ull * subtables, "a GPOS lookup")) return false;
            for (uint16_t s = 0; s < subtables; ++s)
                if (!PairAdjustment(lookup + b_.U16(lookup + 6 + 2ull * s))) return false;
        }
        return true;
    }

    bool PairAdjustment(uint64_t t) {
        if (!Need(t, 8, "a GPOS pair table")) return false;
        const uint16_t format = b_.U16(t);
        int64_t largest = -1;
        // Comes before the value formats are looked at, so the coverage table must fit even when
        // the rest of the subtable is then passed over.
        if (!Coverage(t + b_.U16(t + 2), largest)) return false;
        // Only subtables that adjust nothing but the first glyph's advance go on. That fixes the
        // sizes below: 4 bytes for a pair in format 1 and 2 bytes for a matrix cell in format 2.
        if (b_.U16(t + 4) != 4 || b_.U16(t + 6) != 0) return true; // not read
        if (format == 1) {
            if (!Need(t, 10, "a GPOS pair table")) return false;
            const uint16_t sets = b_.U16(t + 8);
            // The pair set of a covered glyph is looked up before its index
            // is compared with the count: every index must have one.
            if (largest >= static_cast<int64_t>(sets)) return Fail("a GPOS pair table covers more glyphs than it has");
            if (!Need(t + 10, 2ull * sets, "a GPOS pair table")) return false;
            for (uint16_t i = 0; i < sets; ++i) {
                const uint64_t set = t + b_.U16(t + 10 + 2ull * i);
                if (!Need(set, 2, "a GPOS pair set")) return false;
                if (!Need(set + 2, 4ull * b_.U16(set), "a GPOS pair set")) return false;
            }
        } else if (format == 2) {
            if (!Need(t, 16, "a GPOS pair table")) return false;
            if (!ClassDef(t + b_.U16(t + 8)) || !ClassDef(t + b_.U16(t + 10))) return false;
            // The matrix has one 2-byte cell per pair of classes: 20 by 30 classes take 1200
            // bytes. Starting from 2ull keeps the product in 64 bits.
            const uint64_t classes = 2ull * b_.U16(t + 12) * b_.U16(t + 14);
            return Need(t + 16, classes, "a GPOS class matrix");
        }
        return true;
    }

    Bytes b_;
    std::string* why_ = nullptr;
    uint64_t start_ = 0;
    Table cmap_, head_, hhea_, hmtx_, maxp_, loca_, glyf_, kern_, gpos_;
    uint16_t unitsPerEm_ = 0, locFormat_ = 0, numGlyphs_ = 0, numLongMetrics_ = 0;
    std::vector<uint8_t> state_;
    // Scratch space kept between glyphs to save allocations. Sharing it works because SimpleGlyph
    // never recurses.
    std::vector<uint8_t> flags_;
};

} // namespace

bool Validate(const unsigned char* data, size_t size, std::string& why) {
    // Answers null and empty input before a Checker exists, giving them a message of their own.
    if (!data || size == 0) {
        why = "the file is empty";
        return false;
    }
    return Checker(data, size).Run(why);
}

} // namespace FontCheck
