# The numbers of the level folders (level_1, level_2 ...) under `root`, in number order. The
# game's level components and the tests' level folders are found this way, so a new level's
# folder needs no line in a list.
function(riddlebox_level_folders root out)
  file(GLOB dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS RELATIVE "${root}" "${root}/level_*")
  set(numbers "")
  foreach(dir ${dirs})
    if(IS_DIRECTORY "${root}/${dir}" AND dir MATCHES "^level_([0-9]+)$")
      list(APPEND numbers ${CMAKE_MATCH_1})
    endif()
  endforeach()
  list(SORT numbers COMPARE NATURAL)
  set(${out} ${numbers} PARENT_SCOPE)
endfunction()
