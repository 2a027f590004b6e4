// The images of the built-in rule tables, written at build time by
// gorvan-tableimage (tools/tableimage.cpp).

#include <iterator>
#include <string_view>

#include "parser/model.h"

namespace gorvan {

namespace {
#include "parser/table_images.inc"
}  // namespace

std::string_view stored_table_image(std::size_t i) {
    return i < std::size(kTableImages) ? kTableImages[i] : std::string_view();
}

}  // namespace gorvan
