# One dictionary directory (VQLIB) of the end-to-end tests: a default set
# built from entry text and the prefix lists named, its path given to the
# tests as the compile definition named.
function(e2e_dictionary_dir name definition basedede_txt basede_txt)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/e2e/${name})
  file(MAKE_DIRECTORY ${dir})
  gorvan_dictionary(e2e_dic_${name}_basedede ${dir}/basedede.dic ${basedede_txt} --language=DEEN --type=C)
  gorvan_dictionary(e2e_dic_${name}_basede ${dir}/basede.dig ${basede_txt} --language=DE --type=G)
  foreach(f ${ARGN})
    configure_file(${PROJECT_SOURCE_DIR}/data/${f} ${dir}/${f} COPYONLY)
  endforeach()
  add_dependencies(test_e2e e2e_dic_${name}_basedede e2e_dic_${name}_basede)
  target_compile_definitions(test_e2e PRIVATE ${definition}="${dir}")
endfunction()

# The default set and both prefix lists.
e2e_dictionary_dir(lib GORVAN_E2E_LIB_DIR e2e/data/basedede.txt e2e/data/basede.txt prefde.pre prefdeen.pre)
# Some tests write project files with the program's own writer.
target_link_libraries(test_e2e PRIVATE gorvan_app)

# The finder's: an entry per word of its test sentences.
e2e_dictionary_dir(finder_lib GORVAN_E2E_FINDER_LIB_DIR e2e/data/finder_basedede.txt e2e/data/basede.txt
                   prefde.pre prefdeen.pre)

# The generator's: words with several meanings, variants and stored forms.
e2e_dictionary_dir(gener_lib GORVAN_E2E_GENER_LIB_DIR e2e/data/gener_basedede.txt e2e/data/basede.txt prefde.pre)

# The word-class pass's: nouns, verbs, names, determiners, an auxiliary and a
# participle with its verb code.
e2e_dictionary_dir(wordclass_lib GORVAN_E2E_WORDCLASS_LIB_DIR e2e/data/wordclass_basedede.txt e2e/data/basede.txt
                   prefde.pre)

# The word forms': words whose entries give the features the forms are made
# from.
e2e_dictionary_dir(forms_lib GORVAN_E2E_FORMS_LIB_DIR e2e/data/forms_basedede.txt e2e/data/forms_basede.txt
                   prefde.pre)

# The word-rule pass's: words that carry rules.
e2e_dictionary_dir(wordrule_lib GORVAN_E2E_WORDRULE_LIB_DIR e2e/data/wordrule_basedede.txt e2e/data/basede.txt
                   prefde.pre)

# A dictionary of the user's own from German into German: words that
# translate into themselves beside words that translate into others.
set(own_dir ${CMAKE_CURRENT_BINARY_DIR}/e2e/own_lib)
file(MAKE_DIRECTORY ${own_dir})
gorvan_dictionary(e2e_dic_own_basedede ${own_dir}/basedede.dic e2e/data/own_basedede.txt --language=DEDE --type=C)
gorvan_dictionary(e2e_dic_own_basede ${own_dir}/basede.dig e2e/data/own_basede.txt --language=DE --type=G)
configure_file(${PROJECT_SOURCE_DIR}/data/prefde.pre ${own_dir}/prefde.pre COPYONLY)
add_dependencies(test_e2e e2e_dic_own_basedede e2e_dic_own_basede)
target_compile_definitions(test_e2e PRIVATE GORVAN_E2E_OWN_LIB_DIR="${own_dir}")
