// panel rendering: to be implemented
