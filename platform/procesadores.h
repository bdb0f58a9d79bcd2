#pragma once
// The processors a computation may spread over.

// The processors this process may run on (those the system lets it use), at least 1.
int procesadores_propios();
