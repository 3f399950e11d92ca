// descriptive statistics: to be implemented
