# The dictionary directory of the end-to-end tests (VQLIB): a small default
# set built from entry text, and the prefix lists.
set(e2e_lib_dir ${CMAKE_CURRENT_BINARY_DIR}/e2e/lib)
file(MAKE_DIRECTORY ${e2e_lib_dir})
gorvan_dictionary(e2e_dic_basedede ${e2e_lib_dir}/basedede.dic e2e/data/basedede.txt --language=DEEN --type=C)
gorvan_dictionary(e2e_dic_basede ${e2e_lib_dir}/basede.dig e2e/data/basede.txt --language=DE --type=G)
foreach(f prefde.pre prefdeen.pre)
  configure_file(${PROJECT_SOURCE_DIR}/data/${f} ${e2e_lib_dir}/${f} COPYONLY)
endforeach()
add_dependencies(test_e2e e2e_dic_basedede e2e_dic_basede)
target_compile_definitions(test_e2e PRIVATE GORVAN_E2E_LIB_DIR="${e2e_lib_dir}")
# Some tests write project files with the program's own writer.
target_link_libraries(test_e2e PRIVATE gorvan_app)

# The finder's dictionary directory: a default set with an entry per word
# of its test sentences, and the prefix lists.
set(e2e_finder_lib_dir ${CMAKE_CURRENT_BINARY_DIR}/e2e/finder_lib)
file(MAKE_DIRECTORY ${e2e_finder_lib_dir})
gorvan_dictionary(e2e_dic_finder_basedede ${e2e_finder_lib_dir}/basedede.dic e2e/data/finder_basedede.txt
                  --language=DEEN --type=C)
gorvan_dictionary(e2e_dic_finder_basede ${e2e_finder_lib_dir}/basede.dig e2e/data/basede.txt --language=DE --type=G)
foreach(f prefde.pre prefdeen.pre)
  configure_file(${PROJECT_SOURCE_DIR}/data/${f} ${e2e_finder_lib_dir}/${f} COPYONLY)
endforeach()
add_dependencies(test_e2e e2e_dic_finder_basedede e2e_dic_finder_basede)
target_compile_definitions(test_e2e PRIVATE GORVAN_E2E_FINDER_LIB_DIR="${e2e_finder_lib_dir}")

# The generator's dictionary directory: words with several meanings,
# variants and stored forms.
set(e2e_gener_lib_dir ${CMAKE_CURRENT_BINARY_DIR}/e2e/gener_lib)
file(MAKE_DIRECTORY ${e2e_gener_lib_dir})
gorvan_dictionary(e2e_dic_gener_basedede ${e2e_gener_lib_dir}/basedede.dic e2e/data/gener_basedede.txt
                  --language=DEEN --type=C)
gorvan_dictionary(e2e_dic_gener_basede ${e2e_gener_lib_dir}/basede.dig e2e/data/basede.txt --language=DE --type=G)
configure_file(${PROJECT_SOURCE_DIR}/data/prefde.pre ${e2e_gener_lib_dir}/prefde.pre COPYONLY)
add_dependencies(test_e2e e2e_dic_gener_basedede e2e_dic_gener_basede)
target_compile_definitions(test_e2e PRIVATE GORVAN_E2E_GENER_LIB_DIR="${e2e_gener_lib_dir}")

# The word-class pass's dictionary directory: nouns with gender and number,
# determiners, an auxiliary and a participle with its verb code.
set(e2e_wordclass_lib_dir ${CMAKE_CURRENT_BINARY_DIR}/e2e/wordclass_lib)
file(MAKE_DIRECTORY ${e2e_wordclass_lib_dir})
gorvan_dictionary(e2e_dic_wordclass_basedede ${e2e_wordclass_lib_dir}/basedede.dic
                  e2e/data/wordclass_basedede.txt --language=DEEN --type=C)
gorvan_dictionary(e2e_dic_wordclass_basede ${e2e_wordclass_lib_dir}/basede.dig e2e/data/basede.txt
                  --language=DE --type=G)
configure_file(${PROJECT_SOURCE_DIR}/data/prefde.pre ${e2e_wordclass_lib_dir}/prefde.pre COPYONLY)
add_dependencies(test_e2e e2e_dic_wordclass_basedede e2e_dic_wordclass_basede)
target_compile_definitions(test_e2e PRIVATE GORVAN_E2E_WORDCLASS_LIB_DIR="${e2e_wordclass_lib_dir}")

# The word-form dictionary directory: words whose entries give the features
# the forms are made from.
set(e2e_forms_lib_dir ${CMAKE_CURRENT_BINARY_DIR}/e2e/forms_lib)
file(MAKE_DIRECTORY ${e2e_forms_lib_dir})
gorvan_dictionary(e2e_dic_forms_basedede ${e2e_forms_lib_dir}/basedede.dic e2e/data/forms_basedede.txt
                  --language=DEEN --type=C)
gorvan_dictionary(e2e_dic_forms_basede ${e2e_forms_lib_dir}/basede.dig e2e/data/forms_basede.txt
                  --language=DE --type=G)
configure_file(${PROJECT_SOURCE_DIR}/data/prefde.pre ${e2e_forms_lib_dir}/prefde.pre COPYONLY)
add_dependencies(test_e2e e2e_dic_forms_basedede e2e_dic_forms_basede)
target_compile_definitions(test_e2e PRIVATE GORVAN_E2E_FORMS_LIB_DIR="${e2e_forms_lib_dir}")

# The word-rule pass's dictionary directory: words that carry rules.
set(e2e_wordrule_lib_dir ${CMAKE_CURRENT_BINARY_DIR}/e2e/wordrule_lib)
file(MAKE_DIRECTORY ${e2e_wordrule_lib_dir})
gorvan_dictionary(e2e_dic_wordrule_basedede ${e2e_wordrule_lib_dir}/basedede.dic e2e/data/wordrule_basedede.txt
                  --language=DEEN --type=C)
gorvan_dictionary(e2e_dic_wordrule_basede ${e2e_wordrule_lib_dir}/basede.dig e2e/data/basede.txt
                  --language=DE --type=G)
configure_file(${PROJECT_SOURCE_DIR}/data/prefde.pre ${e2e_wordrule_lib_dir}/prefde.pre COPYONLY)
add_dependencies(test_e2e e2e_dic_wordrule_basedede e2e_dic_wordrule_basede)
target_compile_definitions(test_e2e PRIVATE GORVAN_E2E_WORDRULE_LIB_DIR="${e2e_wordrule_lib_dir}")
