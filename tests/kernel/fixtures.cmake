# Fixture dictionaries of the kernel tests, built from entry text by the
# project's dictionary builder.
set(kernel_dic_dir ${CMAKE_CURRENT_BINARY_DIR}/kernel/dic)
file(MAKE_DIRECTORY ${kernel_dic_dir})

# A generated dictionary: one group holds far more than one disk read, and
# the whole text is longer than a memory-held text may be.
set(big_entries ${kernel_dic_dir}/big.txt)
set(big_text "# generated\n")
foreach(i RANGE 1000 3999)
  string(APPEND big_text "ba${i}*N entry number ${i} of the big group\n")
endforeach()
foreach(i RANGE 100 199)
  string(APPEND big_text "ca${i}*N entry ${i}\n")
endforeach()
file(CONFIGURE OUTPUT ${big_entries} CONTENT "${big_text}")

set(kernel_dics
  "small|kernel/data/small.txt|--language=DEEN|--type=C|--description=small test dictionary|--code=TSTSMALL"
  "small3|kernel/data/small.txt|--language=DEEN|--depth=3|--version=2.11"
  "ru|kernel/data/ru.txt|--language=RUEN|--alphabet=32|--version=2.11"
  "lat|kernel/data/lat.txt|--language=FREN|--alphabet=43|--depth=3"
  "big|${big_entries}|--language=DEEN"
  "big3|${big_entries}|--language=DEEN|--depth=3|--version=2.11"
  "sys_one|kernel/data/sys_one.txt|--language=DEEN"
  "sys_two|kernel/data/sys_two.txt|--language=DEEN"
  "sys_target|kernel/data/sys_target.txt|--language=ENDE|--type=T"
  "sys_ru|kernel/data/sys_ru.txt|--language=RUEN|--alphabet=32|--type=T")
foreach(spec ${kernel_dics})
  string(REPLACE "|" ";" parts "${spec}")
  list(POP_FRONT parts name entries)
  gorvan_dictionary(kernel_dic_${name} ${kernel_dic_dir}/${name}.dic ${entries} ${parts})
  add_dependencies(test_kernel kernel_dic_${name})
endforeach()
target_compile_definitions(test_kernel PRIVATE GORVAN_KERNEL_DIC_DIR="${kernel_dic_dir}")
