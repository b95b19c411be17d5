# Installs the build folder ARVORE into a fresh prefix PREFIXO, then imports the package from the
# prefix's folder PASTA with PYTHON alone on its path, and solves the Petersen graph; PRECARGA is
# the sanitizer's runtime that Python loads first, if any.
file(REMOVE_RECURSE ${PREFIXO})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${ARVORE} --prefix ${PREFIXO}
                RESULT_VARIABLE falhou OUTPUT_QUIET)
if(falhou)
  message(FATAL_ERROR "cmake --install failed: ${falhou}")
endif()
set(programa [=[
import os, sys
import networkx as nx
import dominante
prefixo = os.path.realpath(sys.argv[1])
assert os.path.realpath(dominante.__file__).startswith(prefixo + os.sep), dominante.__file__
r = dominante.conjunto_dominante_conexo(nx.petersen_graph(), nucleos=2)
assert (r.conjunto, r.otimo, r.limite_inferior) == ([0, 1, 2, 6], True, 4), r
print(r)
]=])
execute_process(COMMAND ${CMAKE_COMMAND} -E env PYTHONPATH=${PREFIXO}/${PASTA} LD_PRELOAD=${PRECARGA} ${PYTHON} -c "${programa}" ${PREFIXO}
                WORKING_DIRECTORY ${PREFIXO} RESULT_VARIABLE falhou)
if(falhou)
  message(FATAL_ERROR "the installed package did not solve the Petersen graph: ${falhou}")
endif()
file(REMOVE_RECURSE ${PREFIXO})
