#pragma once
// The processors a computation may spread over.

// The processors this process may run on (those the system lets it use), at least 1.
int procesadores_propios();

// The processors the rest of the machine leaves free at this moment: the process's own
// less the tasks other than this one that are running or waiting to run, at least 1. A
// machine whose every processor is taken gives 1: more threads would only take turns.
int procesadores_libres();
