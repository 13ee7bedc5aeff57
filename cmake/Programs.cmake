# quill_add_program(name SOURCES ... MANIFEST file.in [LIBS ...]): a Windows GUI
# program whose manifest is made for the target's processor.
function(quill_add_program name)
  cmake_parse_arguments(P "" "MANIFEST" "SOURCES;LIBS" ${ARGN})
  configure_file(${P_MANIFEST} ${CMAKE_CURRENT_BINARY_DIR}/${name}.manifest @ONLY)
  add_executable(${name} WIN32 ${P_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_BINARY_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/res)
  target_link_options(${name} PRIVATE -municode)
  target_link_libraries(${name} PRIVATE ${P_LIBS})
  set_source_files_properties(${P_SOURCES} PROPERTIES OBJECT_DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/${name}.manifest)
endfunction()
