# Writes a C++ source holding files deflated as byte arrays, each as a TDeflated named after it
# (its bytes, the size they inflate to and the stride of Deflate.py), so the program carries its
# artwork and reads no files.
#   cmake -DOUTPUT=out.cpp -DHEADER=name/of/Header.h -DNAMESPACE=N -DENTRIES="Name=path;..."
#         -DPYTHON=python3 -DDEFLATE=path/of/Deflate.py -P EmbedFiles.cmake
cmake_minimum_required(VERSION 3.25)

set(Text "// Made at build time from the files named below; do not edit.\n\n#include \"${HEADER}\"\n\nnamespace ${NAMESPACE} {\n")
foreach(Entry IN LISTS ENTRIES)
  string(REPLACE "=" ";" Pair "${Entry}")
  list(GET Pair 0 Name)
  list(GET Pair 1 Path)
  set(Deflated "${OUTPUT}.${Name}.deflate")
  execute_process(COMMAND "${PYTHON}" "${DEFLATE}" "${Path}" "${Deflated}"
                  OUTPUT_VARIABLE Stride OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  file(SIZE "${Path}" Size)
  file(READ "${Deflated}" Hex HEX)
  file(REMOVE "${Deflated}")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," Bytes "${Hex}")
  string(REGEX REPLACE "((0x..,){24})" "\\1\n" Bytes "${Bytes}")
  get_filename_component(FileName "${Path}" NAME)
  string(APPEND Text "\n// ${FileName}\nstatic const std::uint8_t ${Name}Data[] = {\n${Bytes}};\nextern const TDeflated ${Name}{${Name}Data, ${Size}, ${Stride}};\n")
endforeach()
string(APPEND Text "\n} // namespace ${NAMESPACE}\n")
file(WRITE "${OUTPUT}.new" "${Text}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
