// table store: to be implemented
