# Fixture dictionaries of the finder tests, built from entry text by the
# project's dictionary builder.
set(finder_dic_dir ${CMAKE_CURRENT_BINARY_DIR}/finder/dic)
file(MAKE_DIRECTORY ${finder_dic_dir})

# An entry line longer than the finder's entry blocks hold.
string(REPEAT "abcdefghij" 40 finder_long_text)
file(CONFIGURE OUTPUT ${finder_dic_dir}/long.txt
     CONTENT "lang*N ${finder_long_text}\n")

set(finder_dics
  "lookup|finder/data/lookup.txt|--language=DEEN"
  "second|finder/data/second.txt|--language=DEEN"
  "first|finder/data/first.txt|--language=DEEN"
  "stems|finder/data/stems.txt|--language=DEEN"
  "morph|finder/data/morph.txt|--language=DEEN"
  "compound|finder/data/compound.txt|--language=DEEN"
  "long|${finder_dic_dir}/long.txt|--language=DEEN"
  "other|finder/data/second.txt|--language=DEEN|--type=T"
  "combo|finder/data/combo.txt|--language=DEEN"
  "combo2|finder/data/combo2.txt|--language=DEEN"
  "combo_many|finder/data/combo_many.txt|--language=DEEN"
  "combo_other|finder/data/combo_other.txt|--language=DEEN"
  "combo_shapes|finder/data/combo_shapes.txt|--language=DEEN")
foreach(spec ${finder_dics})
  string(REPLACE "|" ";" parts "${spec}")
  list(POP_FRONT parts name entries)
  gorvan_dictionary(finder_dic_${name} ${finder_dic_dir}/${name}.dic ${entries} ${parts})
  add_dependencies(test_finder finder_dic_${name})
endforeach()
target_compile_definitions(test_finder PRIVATE GORVAN_FINDER_DIC_DIR="${finder_dic_dir}")
