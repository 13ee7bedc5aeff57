# Boost.Filesystem built from Debian's sources for the target; headers from the
# machine's boost package through a folder that holds only the boost link.
set(QUILL_BOOST_SRC ${QUILL_DEPS_DIR}/boost-src/libs/filesystem/src)
if(NOT EXISTS ${QUILL_BOOST_SRC}/path.cpp)
  message(FATAL_ERROR "Boost.Filesystem sources missing in ${QUILL_BOOST_SRC}: run 'make setup'")
endif()
file(GLOB QUILL_BOOST_SOURCES ${QUILL_BOOST_SRC}/*.cpp)
add_library(boost_filesystem STATIC ${QUILL_BOOST_SOURCES})
target_include_directories(boost_filesystem SYSTEM PUBLIC ${QUILL_DEPS_DIR}/boost-include)
target_include_directories(boost_filesystem PRIVATE ${QUILL_BOOST_SRC})
target_compile_definitions(boost_filesystem
  PUBLIC BOOST_FILESYSTEM_STATIC_LINK=1 BOOST_ALL_NO_LIB
  PRIVATE BOOST_FILESYSTEM_SOURCE)
target_compile_options(boost_filesystem PRIVATE -w)
add_library(Boost::filesystem ALIAS boost_filesystem)
