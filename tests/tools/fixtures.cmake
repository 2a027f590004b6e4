# The builder program's own tests run it by path.
add_dependencies(test_tools gorvan-mkdic)
target_compile_definitions(test_tools PRIVATE GORVAN_MKDIC="$<TARGET_FILE:gorvan-mkdic>")
