# Copies every file of SRC into DST when DST lacks it or holds an older copy,
# so a fresh build runs with the shipped files and a user's own edits survive.
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*)
foreach(f ${files})
  set(from ${SRC}/${f})
  set(to ${DST}/${f})
  if(NOT EXISTS ${to} OR ${from} IS_NEWER_THAN ${to})
    get_filename_component(d ${to} DIRECTORY)
    file(MAKE_DIRECTORY ${d})
    file(COPY_FILE ${from} ${to})
  endif()
endforeach()
