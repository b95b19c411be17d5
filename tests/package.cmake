# The installed package from outside: installs the build into a fresh prefix, builds
# examples/api against it, and compares its report on a graph with the program's.
#   cmake -DBUILD=... -DSOURCE=... -DWORK=... -DDOMINANTE=... -DGRAPH=... [-DLINK_FLAGS=...] -P package.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(executar)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE saida ERROR_VARIABLE erros)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGN}: ${status}\n${saida}\n${erros}")
  endif()
  set(saida "${saida}" PARENT_SCOPE)
endfunction()

executar(${CMAKE_COMMAND} --install ${BUILD} --prefix ${WORK}/prefixo)
executar(${CMAKE_COMMAND} -S ${SOURCE}/examples/api -B ${WORK}/exemplo -DCMAKE_PREFIX_PATH=${WORK}/prefixo
  -DCMAKE_CXX_COMPILER=${COMPILER} "-DCMAKE_EXE_LINKER_FLAGS=${LINK_FLAGS}")
executar(${CMAKE_COMMAND} --build ${WORK}/exemplo)
executar(${WORK}/exemplo/relatorio ${GRAPH})
set(do_exemplo "${saida}")
executar(${DOMINANTE} ${GRAPH})
if(NOT do_exemplo STREQUAL saida)
  message(FATAL_ERROR "the example printed\n${do_exemplo}\nand dominante\n${saida}")
endif()
file(REMOVE_RECURSE ${WORK})
