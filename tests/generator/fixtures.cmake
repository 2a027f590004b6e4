# The target-grammar dictionary of the generator tests (queue 3 of the
# dictionary system: a German dictionary that is not the finder's).
set(generator_dic_dir ${CMAKE_CURRENT_BINARY_DIR}/generator/dic)
file(MAKE_DIRECTORY ${generator_dic_dir})
gorvan_dictionary(generator_dic_target ${generator_dic_dir}/target.dig generator/data/target.txt
                  --language=DE --type=G)
add_dependencies(test_generator generator_dic_target)
target_compile_definitions(test_generator PRIVATE GORVAN_GENERATOR_DIC_DIR="${generator_dic_dir}")
