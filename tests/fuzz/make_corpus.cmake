# Writes the fuzz seed corpus: a header line "size last seed" and then the catalogue text.
# Run as: cmake -DCATALOGUE=<catalogue.txt> -DOUT=<dir> -P make_corpus.cmake
file(READ ${CATALOGUE} text)
file(MAKE_DIRECTORY ${OUT})
foreach(size 6 8 10 12 14)
    foreach(last -1 1 3)
        file(WRITE ${OUT}/builtin-${size}-${last} "${size} ${last} 7\n${text}")
    endforeach()
endforeach()
# Sizes the loader must refuse, and an empty catalogue.
file(WRITE ${OUT}/builtin-size-0 "0 -1 1\n${text}")
file(WRITE ${OUT}/builtin-size-15 "15 -1 1\n${text}")
file(WRITE ${OUT}/empty "6 -1 1\n")
file(TOUCH ${OUT}/.done)
