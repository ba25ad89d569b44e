# Writes a C++ source that holds a text file's bytes, with a function that
# returns them: cmake -DINPUT=file -DOUTPUT=file.cpp -DFUNCTION=Name -P EmbedText.cmake
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
string(REGEX REPLACE "(('[^']*',){16})" "\\1\n    " bytes "${bytes}")
get_filename_component(input_name "${INPUT}" NAME)
file(WRITE "${OUTPUT}.tmp"
"// Generated from ${input_name} at build time; do not edit.
#include \"resources/EmbeddedText.h\"

namespace {

constexpr char bytes[${size} + 1] = {
    ${bytes}'\\0'
};

}  // namespace

std::string_view ${FUNCTION}()
{
    return std::string_view(bytes, ${size});
}
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
