# Fixture dictionaries of the application tests: a finder dictionary (type
# "C"), a German and a Russian dictionary of another type, one for each
# queue of the dictionary system; the translation engine's own.
set(app_dic_dir ${CMAKE_CURRENT_BINARY_DIR}/app/dic)
file(MAKE_DIRECTORY ${app_dic_dir})
set(app_dics
  "basedede|basedede.dic|app/data/de.txt|--language=DEEN|--type=C"
  "basede|basede.dig|app/data/de.txt|--language=DE|--type=G"
  "dede|dede.dic|app/data/de.txt|--language=DE|--type=C"
  "ru|ru.dig|app/data/ru.txt|--language=RUDE|--alphabet=32|--type=G"
  "translator|translator.dic|app/data/translator.txt|--language=DEEN|--type=C"
  "combination|combination.dic|app/data/combination.txt|--language=DEEN|--type=C"
  "links|links.dic|app/data/links.txt|--language=DEEN|--type=C")
foreach(spec ${app_dics})
  string(REPLACE "|" ";" parts "${spec}")
  list(POP_FRONT parts target file entries)
  gorvan_dictionary(app_dic_${target} ${app_dic_dir}/${file} ${entries} ${parts})
  add_dependencies(test_app app_dic_${target})
endforeach()
target_compile_definitions(test_app PRIVATE GORVAN_APP_DIC_DIR="${app_dic_dir}")
