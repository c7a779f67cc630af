// Placeholder: the mover comes in its own change.
