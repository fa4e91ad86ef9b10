// The stored fields of each record of the keyed file format, in file order, with their widths.
#pragma once

#include "TeKeyedPacking.h"

#include <cstddef>
#include <cstdint>

// How a record field is held in memory; the tag says how it is packed.
enum TeFieldKind : std::uint8_t {
    kTeFieldS8,
    kTeFieldU8,
    kTeFieldS16,
    kTeFieldU16,
    kTeFieldS32,
    kTeFieldBlock,
    kTeFieldZero32,  // a place in the file only: written as 0, read and dropped
};

// Fields read whatever the stored version.
constexpr std::int32_t kTeAlways = -1;

struct TeStoredField {
    std::uint32_t offset;
    TeFieldKind kind;
    std::uint8_t tag;
    std::uint16_t blockBytes;
    std::int32_t above;  // read only when the stored version is above this
};

struct TeFieldList {
    const TeStoredField* fields;
    std::size_t count;
};

void te_pack_fields(TePacker* packer, const void* record, TeFieldList list);
// With wide names, each block (the records holding them store nothing but names in blocks) is a
// 16-bit text of twice the field's size, narrowed to one byte per character.
void te_unpack_fields(TeUnpacker* unpacker, void* record, TeFieldList list, std::int32_t storedVersion,
                      bool wideNames = false);
// The in-memory size of the stored values: 2 a 16-bit number, 4 a 32-bit one, blocks their size.
std::int32_t te_fields_size(TeFieldList list);

// Records of the keys (the document information and the paragraph format have parts with special rules).
TeFieldList te_chunk_fields();
TeFieldList te_run_fields();
TeFieldList te_char_format_fields();
TeFieldList te_para_format_head_fields();
TeFieldList te_tab_fields();
TeFieldList te_para_format_tail_fields();
TeFieldList te_font_fields();
TeFieldList te_rect_fields();
TeFieldList te_selection_end_fields();
TeFieldList te_marked_range_fields();
TeFieldList te_layout_fields();
TeFieldList te_globals_fields();
TeFieldList te_name_record_fields();
TeFieldList te_range_list_fields();
TeFieldList te_link_fields();
// The document information in the stretches between its values with rules of their own: the
// scale factor after the middle, the last spare value after the tail.
TeFieldList te_document_fields_head();
TeFieldList te_document_fields_middle();
TeFieldList te_document_fields_bounds();
TeFieldList te_document_fields_appearance();
TeFieldList te_document_fields_tail();
