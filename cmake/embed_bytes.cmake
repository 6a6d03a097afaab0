# cmake -DINPUT=FILE -DOUTPUT=FILE.inc -P embed_bytes.cmake
# Writes FILE's bytes as the initialiser of a C array ("0x23,0x20,..."), for a program to hold
# the file in itself.
file(READ ${INPUT} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE ${OUTPUT} "${bytes}\n")
