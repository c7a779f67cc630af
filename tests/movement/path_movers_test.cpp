// Placeholder: the tests come with the movers.
