# The fixture dictionary of the word-rule tests: the words their rules take
# translations from.
set(parser_dic_dir ${CMAKE_CURRENT_BINARY_DIR}/parser/dic)
file(MAKE_DIRECTORY ${parser_dic_dir})
gorvan_dictionary(parser_dic_wordrule ${parser_dic_dir}/wordrule.dic parser/data/wordrule.txt --language=DEEN --type=C)
add_dependencies(test_parser parser_dic_wordrule)
target_compile_definitions(test_parser PRIVATE GORVAN_PARSER_DIC_DIR="${parser_dic_dir}")
